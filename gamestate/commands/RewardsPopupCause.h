#pragma once
// Why a command opens the rewards popup; it picks the rewarded-video placement of the
// popup's double-reward button.
#include <cstdint>

namespace Commands {

enum class RewardsPopupCause : std::int32_t {
    Other = 0,
    TreasureChest = 1,
    LocationCompleted = 2,
    QuestCompleted = 3,
    QuestlineCompleted = 4,
};

}  // namespace Commands
