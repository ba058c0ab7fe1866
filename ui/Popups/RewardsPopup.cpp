/*
 * Runs one opening of the rewards popup, from its config record to the optional video bonus.
 * OnInitialized filters the rewards, wires the buttons, fills the list and picks the first stage;
 * RefreshState then shows the views that belong to _state. A level-up stage ends by a timer or by
 * a collect click, and a collect click in the rewards stage closes the popup. The video path ends
 * in GrantDoubledVideoReward, either through the live popup or from values copied into the ad
 * callback, and _waitingForVideo keeps the two from paying twice.
 */
#include "ui/Popups/RewardsPopup.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiView.h"
#include "frame/AppContext.h"
#include "frame/services/ads/IAdManager.h"
#include "gamestate/commands/material/MaterialCommands.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/Models.h"
#include "ui/Popups/MaterialRewardWithGlowElementBehaviour.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Widgets/SharedComponents/BuyButtonBehaviour.h"

namespace UI::Popups {

namespace {

using Cause = RewardsPopupConfig::RewardCause;
// Pairs with this id are filtered out on opening, so they are missing from the list and from the
// video bonus alike.
constexpr std::int32_t kFameMaterialId = 5;

// Empty handles are skipped, so a view list may have gaps.
void ShowViews(const std::vector<Engine::Handle<Engine::UiView>>& views, bool shown) {
    for (const auto& view : views) {
        if (!view) continue;
        if (shown) view->Show(true);
        else view->Hide(true);
    }
}

void SetObjectActive(Engine::Component* component, bool active) {
    if (component != nullptr) component->gameObject()->SetActive(active);
}

}  // namespace

// The result is a key into the config definitions, not the placement itself; the video button's
// handler looks up the value. Other leaves the switch and reaches the error and fallback below it,
// as would a number outside the enum.
std::string RewardVideoPlacementKey(Cause cause) {
    switch (cause) {
        case Cause::TreasureChest: return "ironsource_placement_treasure_chest";
        case Cause::LocationCompleted: return "ironsource_placement_location_completed";
        case Cause::QuestCompleted: return "ironsource_placement_quest_completed";
        case Cause::QuestlineCompleted: return "ironsource_placement_questline_completed";
        case Cause::Other: break;
    }
    Engine::Log::Error("Cannot determine which video ad placement should be used. Reward cause was not set!");
    return "ironsource_placement_location_completed";
}

// The two lists differ on purpose: the player already has the first payment, so only the plain
// amounts are added while the popup shows the total. For a reward of 10, `rewards` holds 10 and
// `shownDoubled` holds 20.
void GrantDoubledVideoReward(const std::vector<Definition::MaterialPair>& rewards,
                             const std::vector<Definition::MaterialPair>& shownDoubled, Cause cause) {
    // A video that ends after the game's state is gone has nothing to pay into.
    if (!AppContext::Models) return;
    // The grant comes before the popup lookup, so the bonus is paid even when no popup can be had.
    Commands::Material::MaterialsAddCommand give(rewards);
    if (auto* popup = PopupManager::GetPopup<RewardsPopup>())
        popup->Init(std::make_shared<RewardsPopupConfig>("", shownDoubled, false, cause, ""));
}

// The order matters: _config and _rewardsWithoutFame must be set before the buttons and the list
// read them, and _state must be settled before RefreshState runs at the end.
void RewardsPopup::OnInitialized(const std::shared_ptr<PopupConfig>& config) {
    _instance = this;
    _config = std::dynamic_pointer_cast<RewardsPopupConfig>(config);
    // A missing config or one of another type becomes an empty record, so the code below and the
    // click handlers can read _config without a null check.
    if (!_config) _config = std::make_shared<RewardsPopupConfig>("", std::vector<Definition::MaterialPair>{}, false, Cause::Other, "");
    _rewardsWithoutFame.clear();
    for (const auto& pair : _config->Rewards)
        if (pair.Id != kFameMaterialId) _rewardsWithoutFame.emplace_back(pair.Id, pair.Amount);

    // The same button serves both stages; what a click does is decided by _state when it arrives.
    if (CollectButton) CollectButton->InitText("Great!", [this] { OnCollectButtonClicked(); });
    if (auto* video = CollectVideoRewardButton.Get()) {
        video->InitVideoReward(true, [this] { OnCollectVideoRewardButtonClicked(); });
        video->gameObject()->SetActive(_config->HasVideoReward);
    }
    if (TitleText) TitleText->text = _config->Title;

    if (Engine::RectTransform* rootRect = RewardElementsRoot.Get()) {
        Engine::Transform* root = rootRect->transform();
        // Whatever already sits under the root is removed first, so the list holds just this
        // opening's rewards.
        for (Engine::Transform* child : root->Children()) Engine::Destroy(child->gameObject());
        for (const auto& pair : _rewardsWithoutFame) {
            Engine::GameObject* element = Engine::Instantiate(RewardElementTemplate, root);
            // A template without the behaviour still leaves its element in the list, only not
            // filled in.
            auto* reward = element ? element->GetComponent<MaterialRewardWithGlowElementBehaviour>() : nullptr;
            if (reward != nullptr) reward->Init(pair.Id, pair.Amount);
        }
    }

    // An empty level skips the level-up stage. Otherwise _state is not assigned here: the stage
    // relies on the member's initial LevelUp.
    if (_config->Level.empty()) {
        _state = State::Rewards;
        SetObjectActive(LevelText.Get(), false);
    } else {
        SetObjectActive(LevelText.Get(), true);
        if (LevelText) LevelText->text = _config->Level;
        StartRoutine(OnCloseLevelUp());
    }
    RefreshState();
}

void RewardsPopup::OnDeinitialized() { _instance.Reset(); }

// Brings the views in line with _state and can be called repeatedly. The two view groups are
// opposites, and the collect button is visible in the rewards stage only.
void RewardsPopup::RefreshState() {
    const bool rewards = _state == State::Rewards;
    if (_state != State::Rewards && _state != State::LevelUp) return;
    ShowViews(RewardsViews, rewards);
    ShowViews(LevelUpViews, !rewards);
    SetObjectActive(CollectButton.Get(), rewards);
}

// Moves on to the rewards after two seconds without a click. If a collect click got there first,
// this sets the same state again and nothing changes on screen.
Engine::Routine RewardsPopup::OnCloseLevelUp() {
    co_await Engine::Wait::Seconds(2.0f);
    _state = State::Rewards;
    RefreshState();
}

// The level-up branch serves clicks raised in code, since the button is hidden in that stage.
// There the first click only reveals the rewards and a second one closes the popup.
void RewardsPopup::OnCollectButtonClicked() {
    if (!IsOpen()) return;
    if (_state == State::LevelUp) {
        _state = State::Rewards;
        RefreshState();
    } else if (_state == State::Rewards) {
        ClosePopup();
    }
}

void RewardsPopup::OnCollectVideoRewardButtonClicked() {
    // One video per opening: a second tap while one shows, or on a closed copy, asks for none.
    if (!IsOpen() || _waitingForVideo) return;
    IAdManager* ads = AppContext::AdManager;
    // With no ad manager or no video ready, the bonus is given at once instead of leaving the
    // button without effect.
    if (ads == nullptr || !ads->IsRewardedVideoAvailable()) {
        OnVideoRewardClaimed();
        return;
    }
    if (CollectVideoRewardButton) CollectVideoRewardButton->SetEnabled(false);
    const std::string placement = AppContext::Definitions->GetConfigDefinition(RewardVideoPlacementKey(_config->Cause)).Value;
    // Set before the ad call, because the claim callback ignores a live popup whose flag is clear;
    // an answer given during the call itself would otherwise be lost.
    _waitingForVideo = true;
    // The video may answer after this copy closed or was destroyed: the callbacks hold a
    // handle and what the bonus needs, never the copy itself.
    const Engine::Handle<RewardsPopup> self(this);
    const auto rewards = _rewardsWithoutFame;
    const Cause cause = _config->Cause;
    ads->ShowRewardedVideo(
        placement,
        [self, rewards, cause] {
            // Three cases: a live popup still waiting takes the claim itself, a live one that has
            // had its answer does nothing, and a destroyed one is replaced by the copied rewards
            // and cause.
            RewardsPopup* popup = self.Get();
            if (popup != nullptr && popup->_waitingForVideo) return popup->OnVideoRewardClaimed();
            if (popup != nullptr) return;  // answered already
            std::vector<Definition::MaterialPair> doubled;
            for (const auto& pair : rewards) doubled.emplace_back(pair.Id, pair.Amount * 2);
            GrantDoubledVideoReward(rewards, doubled, cause);
        },
        [self](const std::string& message) {
            if (RewardsPopup* popup = self.Get()) popup->OnVideoRewardFailed(message);
        });
}

// Clearing the flag first makes a repeated claim callback fall into the "answered already" case.
// It is also reached without any video, when none was available.
void RewardsPopup::OnVideoRewardClaimed() {
    _waitingForVideo = false;
    if (CollectVideoRewardButton) CollectVideoRewardButton->SetEnabled(true);
    std::vector<Definition::MaterialPair> doubled;
    for (const auto& pair : _rewardsWithoutFame) doubled.emplace_back(pair.Id, pair.Amount * 2);
    GrantDoubledVideoReward(_rewardsWithoutFame, doubled, _config->Cause);
    // Closed already (a close button while the video showed): not closed a second time.
    ClosePopup();
}

// Nothing is granted and the popup stays as it is; with the flag cleared and the button enabled,
// the player can ask for another video.
void RewardsPopup::OnVideoRewardFailed(const std::string&) {
    _waitingForVideo = false;
    if (CollectVideoRewardButton) CollectVideoRewardButton->SetEnabled(true);
}

void RewardsPopup::TUTORIAL_CLICK_ON_CLAIM() {
    RewardsPopup* popup = _instance.Get();
    // The button's listeners, as a tap would run them, also while the level-up stage hides it.
    if (popup == nullptr || !popup->CollectButton || !popup->CollectButton->Button) return;
    popup->CollectButton->Button->onClick.Raise();
}

// Lists the designer-set handles only; the private state is filled by OnInitialized and the
// handlers.
void RewardsPopup::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(RewardsPopup, PopupBase, "UI.Popups.RewardsPopup",
                                      field("CloseLevelUpButton", &RewardsPopup::CloseLevelUpButton),
                                      field("LevelText", &RewardsPopup::LevelText), field("TitleText", &RewardsPopup::TitleText),
                                      field("LevelUpViews", &RewardsPopup::LevelUpViews),
                                      field("CollectButton", &RewardsPopup::CollectButton),
                                      field("CollectVideoRewardButton", &RewardsPopup::CollectVideoRewardButton),
                                      field("RewardsViews", &RewardsPopup::RewardsViews),
                                      field("RewardElementsRoot", &RewardsPopup::RewardElementsRoot),
                                      field("RewardElementTemplate", &RewardsPopup::RewardElementTemplate));
}

}  // namespace UI::Popups
