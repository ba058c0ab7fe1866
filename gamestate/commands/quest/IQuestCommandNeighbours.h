#pragma once
// What the quest commands reach outside the models: the rewards popup and the analytics.
// Game::Boot installs the game's answers in the service table; tests put in small fakes.
#include <cstdint>
#include <string>
#include <vector>

#include "gamestate/commands/RewardsPopupCause.h"
#include "gamestate/definitions/MaterialTypes.h"

namespace Commands::Quest {

class IQuestCommandNeighbours {
public:
    virtual ~IQuestCommandNeighbours() = default;
    // Answers that open no popup (logged) and report the analytics through the stand-in.
    static IQuestCommandNeighbours& NullService();
    // The rewards are already credited. Without a popup template nothing opens (logged).
    virtual void OpenRewardsPopup(const std::string& title, const std::vector<Definition::MaterialPair>& rewards,
                                  bool hasVideoReward, RewardsPopupCause cause, const std::string& level) = 0;
    // The analytics event "quest_finish_tiles_count".
    virtual void LogGameQuestFinishTilesCount(std::int32_t questId, std::int32_t tileCount) = 0;
};

}  // namespace Commands::Quest
