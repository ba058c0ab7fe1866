/*
 * Serves quest commands by opening the rewards popup and passing the tile count event to the
 * analytics. Neither call reports back, so a command cannot tell whether the popup really opened.
 */
#include "app/adapters/QuestCommandNeighbours.h"

#include <memory>

#include "frame/services/analytics/AnalyticsManager.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Popups/RewardsPopup.h"

namespace UI::Popups {

namespace {

class GameNeighbours : public Commands::Quest::IQuestCommandNeighbours {
public:
    // Without a template GetPopup logs and nothing opens; the command goes on.
    void OpenRewardsPopup(const std::string& title, const std::vector<Definition::MaterialPair>& rewards,
                          bool hasVideoReward, Commands::RewardsPopupCause cause, const std::string& level) override {
        auto* popup = PopupManager::GetPopup<RewardsPopup>();
        if (popup == nullptr) return;
        // The cast carries the cause over by its number alone, so both enums must number their
        // causes alike; reordering one of them would silently show the wrong cause.
        popup->Init(std::make_shared<RewardsPopupConfig>(title, rewards, hasVideoReward,
                                                         static_cast<RewardsPopupConfig::RewardCause>(cause), level));
    }
    void LogGameQuestFinishTilesCount(std::int32_t questId, std::int32_t tileCount) override {
        AnalyticsManager::Log_GameQuestFinishTilesCount(questId, tileCount);
    }
};

}  // namespace

Commands::Quest::IQuestCommandNeighbours& GameQuestCommandNeighbours() {
    static GameNeighbours neighbours;
    return neighbours;
}

}  // namespace UI::Popups
