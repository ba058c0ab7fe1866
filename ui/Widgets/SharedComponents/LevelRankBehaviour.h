#pragma once
// The three rank stars of a map location: stars seen before fill at once, new ones animate.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "ui/Widgets/SharedComponents/LevelRankStarBehaviour.h"

namespace UI::SharedComponents {

class LevelRankBehaviour : public Engine::Component {
public:
    std::vector<Engine::Handle<LevelRankStarBehaviour>> RankStars;  // stars 1 to 3
    bool IsAlwaysInstant = false;

    void Init(std::int32_t locationId);

    static void RegisterType();
};

}  // namespace UI::SharedComponents
