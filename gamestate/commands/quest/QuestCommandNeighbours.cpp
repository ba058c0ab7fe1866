// Which neighbours the quest commands reach: a test's, else the game's (installed at boot),
// else answers without a user interface.
#include "frame/DebugLog.h"
#include "frame/services/analytics/AnalyticsManager.h"
#include "gamestate/commands/quest/IQuestCommandNeighbours.h"

namespace Commands::Quest {

namespace {

class WithoutUserInterface : public IQuestCommandNeighbours {
public:
    void OpenRewardsPopup(const std::string& title, const std::vector<Definition::MaterialPair>&, bool,
                          RewardsPopupCause, const std::string&) override {
        DebugLog::Log("DEBUG - QUESTS - no rewards popup without the user interface: " + title, true);
    }
    void LogGameQuestFinishTilesCount(std::int32_t questId, std::int32_t tileCount) override {
        AnalyticsManager::Log_GameQuestFinishTilesCount(questId, tileCount);
    }
};

IQuestCommandNeighbours* installed = nullptr;
IQuestCommandNeighbours* game = nullptr;

}  // namespace

IQuestCommandNeighbours& QuestCommandNeighbours() {
    static WithoutUserInterface fallback;
    if (installed) return *installed;
    return game ? *game : fallback;
}

void SetQuestCommandNeighbours(IQuestCommandNeighbours* neighbours) { installed = neighbours; }
void SetGameQuestCommandNeighbours(IQuestCommandNeighbours* neighbours) { game = neighbours; }

}  // namespace Commands::Quest
