#pragma once
// The popup that lists rewards the caller has already credited. Only its configuration is
// built so far: the view, the collect button and the rewarded-video doubling come with the
// popup screens.
#include <memory>
#include <string>
#include <vector>

#include "gamestate/definitions/MaterialTypes.h"
#include "ui/Popups/PopupBase.h"

namespace UI::Popups {

class RewardsPopupConfig : public PopupConfig {
public:
    // Picks the rewarded-video placement of the double-reward button.
    enum class RewardCause : int { Other = 0, TreasureChest = 1, LocationCompleted = 2, QuestCompleted = 3, QuestlineCompleted = 4 };

    RewardsPopupConfig(std::string title, std::vector<Definition::MaterialPair> rewards, bool hasVideoReward,
                       RewardCause cause, std::string level)
        : Title(std::move(title)),
          Rewards(std::move(rewards)),
          HasVideoReward(hasVideoReward),
          Cause(cause),
          Level(std::move(level)) {}

    std::string Title;
    std::vector<Definition::MaterialPair> Rewards;
    bool HasVideoReward = false;
    RewardCause Cause = RewardCause::Other;
    // Not empty: the level-up stage shows this level.
    std::string Level;
};

class RewardsPopup : public PopupBase {
public:
    RewardsPopup() { _isBlockedByActiveTutorial = true; }
    // The record it was opened with; null before.
    const std::shared_ptr<RewardsPopupConfig>& Config() const { return _config; }

    static void RegisterType();

protected:
    void OnInitialized(const std::shared_ptr<PopupConfig>& config) override {
        _config = std::dynamic_pointer_cast<RewardsPopupConfig>(config);
    }

private:
    std::shared_ptr<RewardsPopupConfig> _config;
};

}  // namespace UI::Popups
