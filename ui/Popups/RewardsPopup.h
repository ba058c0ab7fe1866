#pragma once
// The popup that presents rewards the caller has already credited: an optional level-up stage
// first, then the rewards (fame left out: the fame popup shows it), "Great!" to close, and an
// optional button that grants the non-fame rewards once more for a rewarded video and shows
// them doubled in a new copy.
#include <memory>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/scene/AssetRef.h"
#include "gamestate/definitions/MaterialTypes.h"
#include "ui/Popups/PopupBase.h"

namespace Engine {
class Button;
class RectTransform;
class Text;
class UiView;
}  // namespace Engine

namespace UI::SharedComponents {
class BuyButtonBehaviour;
}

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

// The configuration key of the video placement for a cause; "Other" logs an error and takes
// the location-completed one.
std::string RewardVideoPlacementKey(RewardsPopupConfig::RewardCause cause);

// Grants `rewards` once more and opens a rewards popup listing them doubled (no title, no
// video button). What a watched video gives; it needs no open popup, so a video that ends
// after its popup is gone still pays.
void GrantDoubledVideoReward(const std::vector<Definition::MaterialPair>& rewards,
                             const std::vector<Definition::MaterialPair>& shownDoubled, RewardsPopupConfig::RewardCause cause);

class RewardsPopup : public PopupBase {
public:
    enum class State : int { LevelUp = 0, Rewards = 1 };

    // Designer-set. Nothing is wired to the level-up close button.
    Engine::Handle<Engine::Button> CloseLevelUpButton;
    Engine::Handle<Engine::Text> LevelText;
    Engine::Handle<Engine::Text> TitleText;
    std::vector<Engine::Handle<Engine::UiView>> LevelUpViews;
    Engine::Handle<SharedComponents::BuyButtonBehaviour> CollectButton;
    Engine::Handle<SharedComponents::BuyButtonBehaviour> CollectVideoRewardButton;
    std::vector<Engine::Handle<Engine::UiView>> RewardsViews;
    Engine::Handle<Engine::RectTransform> RewardElementsRoot;
    Engine::TemplateRef RewardElementTemplate;

    RewardsPopup() { _isBlockedByActiveTutorial = true; }
    // The record it was opened with; null before.
    const std::shared_ptr<RewardsPopupConfig>& Config() const { return _config; }
    State GetState() const { return _state; }
    const std::vector<Definition::MaterialPair>& RewardsWithoutFame() const { return _rewardsWithoutFame; }
    // Whether a video it asked for has not answered yet.
    bool IsWaitingForVideo() const { return _waitingForVideo; }

    // The rewards popup opened last; empty once any copy closed.
    static RewardsPopup* Instance() { return _instance.Get(); }
    // The tutorial's claim tap on the last opened copy; nothing without one.
    static void TUTORIAL_CLICK_ON_CLAIM();

    void OnCollectButtonClicked();
    void OnCollectVideoRewardButtonClicked();

    static void RegisterType();

protected:
    void OnInitialized(const std::shared_ptr<PopupConfig>& config) override;
    void OnDeinitialized() override;

private:
    void RefreshState();
    Engine::Routine OnCloseLevelUp();
    void OnVideoRewardClaimed();
    void OnVideoRewardFailed(const std::string& message);

    State _state = State::LevelUp;
    std::shared_ptr<RewardsPopupConfig> _config;
    std::vector<Definition::MaterialPair> _rewardsWithoutFame;
    bool _waitingForVideo = false;
    static inline Engine::Handle<RewardsPopup> _instance;
};

}  // namespace UI::Popups
