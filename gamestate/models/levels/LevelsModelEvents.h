#pragma once
#include <cstdint>

#include "engine/Event.h"

namespace Model::Levels {

// Set only when a dig raised the location's rank to 1 or 2: the keys given and the new rank.
struct OnDigTileEvent {
    std::int32_t KeysAmountOnRankUp = 0;
    std::int32_t Rank = 0;
};

class LevelsModelEvents {
public:
    Engine::Event<> OnLevelChanged;
    Engine::Event<const OnDigTileEvent&> OnDigTile;
};

}  // namespace Model::Levels
