// The quest commands' answers without a user interface.
#include "frame/DebugLog.h"
#include "frame/services/analytics/AnalyticsManager.h"
#include "gamestate/commands/quest/IQuestCommandNeighbours.h"

namespace Commands::Quest {

namespace {

// Holds no state, so one object can serve every caller.
class WithoutUserInterface : public IQuestCommandNeighbours {
public:
    void OpenRewardsPopup(const std::string& title, const std::vector<Definition::MaterialPair>&, bool,
                          RewardsPopupCause, const std::string&) override {
        // The commands credit the rewards before they ask for the popup, so dropping the request
        // costs the player nothing.
        DebugLog::Log("DEBUG - QUESTS - no rewards popup without the user interface: " + title, true);
    }
    void LogGameQuestFinishTilesCount(std::int32_t questId, std::int32_t tileCount) override {
        AnalyticsManager::Log_GameQuestFinishTilesCount(questId, tileCount);
    }
};

}  // namespace

IQuestCommandNeighbours& IQuestCommandNeighbours::NullService() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid; callers must not delete it.
    static WithoutUserInterface fallback;
    return fallback;
}

}  // namespace Commands::Quest
