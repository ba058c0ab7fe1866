#pragma once
// What a building's marker shows for its stored charges: none at 0 or less, else each charge
// reward of its level record multiplied by the count.
#include <cstdint>
#include <optional>
#include <vector>

#include "gamestate/definitions/MaterialTypes.h"

namespace Game::Camp {

inline std::optional<std::vector<Definition::MaterialPair>> ChargeMaterials(
    const std::vector<Definition::MaterialPair>* chargeRewards, std::int32_t chargeCount) {
    if (chargeCount <= 0) return std::nullopt;
    std::vector<Definition::MaterialPair> shown;
    if (chargeRewards)
        for (const Definition::MaterialPair& reward : *chargeRewards) shown.emplace_back(reward.Id, reward.Amount * chargeCount);
    return shown;
}

}  // namespace Game::Camp
