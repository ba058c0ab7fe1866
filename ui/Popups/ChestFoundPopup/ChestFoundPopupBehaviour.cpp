/*
 * Runs the popup for a found chest through two screens. Init fills both from the config and shows
 * the open-or-take one; a paid opening sets _opened, runs the open command and starts a routine
 * that swaps to the reward screen after a delay. From there the player claims, which closes the
 * popup, or asks for a video, whose answer comes back through callbacks. _opened and
 * _waitingForVideo decide which clicks count, and the static _instance lets tutorial steps press
 * the buttons.
 */
#include "ui/Popups/ChestFoundPopup/ChestFoundPopupBehaviour.h"

#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiView.h"
#include "frame/AppContext.h"
#include "frame/services/ads/IAdManager.h"
#include "gamestate/commands/camp/CampCommands.h"
#include "gamestate/commands/material/MaterialCommands.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/Models.h"
#include "ui/Popups/MaterialRewardWithGlowElementBehaviour.h"
#include "ui/Popups/RewardsPopup.h"
#include "ui/Popups/TreasureHouse/TreasureChestElementBehaviour.h"
#include "ui/Tutorial/TutorialScreen.h"
#include "ui/Widgets/SharedComponents/BuyButtonBehaviour.h"

namespace UI::Popups {

namespace {

using ThreasureHousePopup::Elements::TreasureChestElementBehaviour;

void ShowChestViews(const std::vector<Engine::Handle<Engine::UiView>>& views, bool shown) {
    for (const auto& view : views) {
        if (!view) continue;
        if (shown) view->Show(true);
        else view->Hide(true);
    }
}

// The transform of a designer-set rectangle; null when unset.
Engine::Transform* TransformOf(const Engine::Handle<Engine::RectTransform>& rect) {
    return rect ? rect->transform() : nullptr;
}

// Accepts null, so an unset rectangle from TransformOf can be passed straight in.
void DestroyChildren(Engine::Transform* root) {
    if (root == nullptr) return;
    for (Engine::Transform* child : root->Children()) Engine::Destroy(child->gameObject());
}

// Without loaded models the tutorial counts as not finished.
bool IsChestTutorialFinished() {
    const Models* models = AppContext::Models.get();
    return models != nullptr && models->PlayerModel->IsTutorialIdFinished(TutorialId::TUTORIAL_CHEST_FOUND);
}

// Builds a new list and leaves the config's content as it was: an amount of 3 becomes 6 in the
// copy only.
std::vector<Definition::MaterialPair> Doubled(const std::vector<Definition::MaterialPair>& pairs) {
    std::vector<Definition::MaterialPair> doubled;
    for (const auto& pair : pairs) doubled.emplace_back(pair.Id, pair.Amount * 2);
    return doubled;
}

}  // namespace

TreasureChestElementBehaviour* ChestFoundPopupBehaviour::ChestElement() const { return _chestElementInstance.Get(); }

void ChestFoundPopupBehaviour::Init(std::shared_ptr<ChestFoundPopupConfig> config) {
    // The base Init runs even for a null config; the rest needs the chest and is skipped then.
    PopupBase::Init(config);
    if (!config) return;
    _config = std::move(config);
    // The newest popup takes over the shared handle, so tutorial taps go to it and no longer to an
    // older copy.
    _instance = this;
    ShowChestViews(OpenOrTakeViews, true);
    ShowChestViews(RewardViews, false);

    _chestId = _config->Chest.Id;
    _chestMaterialId = _config->Chest.MaterialId;
    // The lock price comes from the definition found by id, while the rewards listed below come
    // from the config's own chest.
    const auto& chest = AppContext::Definitions->GetChestDefinition(_chestId);

    Engine::Transform* materialsRoot = TransformOf(MaterialsRoot);
    // Old rows go first, so that running Init again does not add a second set. Without a root no
    // row is created.
    DestroyChildren(materialsRoot);
    for (const auto& pair : _config->Chest.Content) {
        Engine::GameObject* element = materialsRoot ? Engine::Instantiate(RewardElementTemplate, materialsRoot) : nullptr;
        auto* reward = element ? element->GetComponent<MaterialRewardWithGlowElementBehaviour>() : nullptr;
        if (reward != nullptr) reward->Init(pair.Id, pair.Amount);
    }

    DestroyChildren(TransformOf(ChestElementRoot));
    Engine::GameObject* chestElement = ChestList.InstantiateChestElement(_chestMaterialId, TransformOf(ChestElementRoot));
    // The handle stays empty when the list yields no element, so each later use checks it; the
    // popup still works without the chest picture.
    _chestElementInstance = chestElement ? chestElement->GetComponent<TreasureChestElementBehaviour>() : nullptr;
    if (_chestElementInstance) _chestElementInstance->SetCountTextActive(false);

    if (auto* open = OpenChestButton.Get()) {
        open->InitMaterialsPrice(chest.Lock, [this] { OnOpenButtonClicked(); });
        // The button's state is worked out once, here. OnOpenButtonClicked reads it back to decide
        // whether the lock can be paid, so enabling the button elsewhere would lift that check.
        open->SetEnabled(AppContext::Models->PlayerModel->HasPlayerMaterials(chest.Lock, true));
    }
    // Each on its own screen only (the tutorial's taps reach a button that is not shown).
    if (TakeChestButton)
        TakeChestButton->InitText("Put to bag", [this] {
            if (!_opened) ClosePopup();
        });
    // Claim grants nothing itself, it only closes the popup.
    if (ClaimRewardButton)
        ClaimRewardButton->InitText("Claim", [this] {
            if (_opened) ClosePopup();
        });
    if (CollectVideoRewardButton) CollectVideoRewardButton->InitVideoReward(true, [this] { OnCollectVideoRewardButtonClicked(); });

    // Starts the chest tutorial only while no other tutorial is running, so it does not replace
    // one in progress.
    if (!IsChestTutorialFinished() && Tutorial::TutorialScreen::CurrentTutorialId() == TutorialId::NONE)
        Tutorial::TutorialScreen::Init(TutorialId::TUTORIAL_CHEST_FOUND);
}

void ChestFoundPopupBehaviour::OnOpenButtonClicked() {
    // A disabled button still reaches here through the tutorial's tap: the lock must be paid.
    if (!IsOpen() || _opened || !OpenChestButton || !OpenChestButton->Button || !OpenChestButton->Button->interactable) return;
    // Set before the command and the animation, so a second click returns at the guard above and
    // the chest is opened once. Nothing here sets it back: a popup opens one chest.
    _opened = true;
    Commands::Camp::CampOpenChestCommand open(_chestMaterialId, _chestId, _config->RandomlyGenerated);
    if (_chestElementInstance) _chestElementInstance->Open();
    OpenChestButton->SetEnabled(false);
    if (TakeChestButton) TakeChestButton->SetEnabled(false);
    // The reward screen comes from the routine, not from this call, so for ChestOpeningTime the
    // popup is already opened but still shows the first screen.
    StartRoutine(SwitchToClaimScreen());
}

Engine::Routine ChestFoundPopupBehaviour::SwitchToClaimScreen() {
    // Leaves the opening animation time to be seen before the views change; 0.7 seconds unless the
    // scene sets another value.
    co_await Engine::Wait::Seconds(ChestOpeningTime);
    ShowChestViews(OpenOrTakeViews, false);
    ShowChestViews(RewardViews, true);
    // Done after the reward views are shown, so that this has the last word on the button: the
    // video offer stays hidden until the chest tutorial is finished.
    if (CollectVideoRewardButton) CollectVideoRewardButton->gameObject()->SetActive(IsChestTutorialFinished());
}

void ChestFoundPopupBehaviour::OnCollectVideoRewardButtonClicked() {
    if (!IsOpen() || !_opened || _waitingForVideo) return;
    IAdManager* ads = AppContext::AdManager;
    // With no ad manager or no video ready, the reward is given at once, through the same path as
    // a watched video.
    if (ads == nullptr || !ads->IsRewardedVideoAvailable()) {
        OnVideoRewardClaimed();
        return;
    }
    if (CollectVideoRewardButton) CollectVideoRewardButton->SetEnabled(false);
    const std::string placement = AppContext::Definitions->GetConfigDefinition("ironsource_placement_treasure_chest").Value;
    // Set before the video is requested, because the success callback grants through the popup
    // only while this is true; an answer arriving during the call itself would otherwise be
    // dropped.
    _waitingForVideo = true;
    // The video may answer after this copy closed or was destroyed: the callbacks hold a
    // handle and the chest, never the copy itself.
    const Engine::Handle<ChestFoundPopupBehaviour> self(this);
    // The id and the content are copied so the success callback can still grant the reward when
    // the popup no longer exists.
    const std::int32_t chestId = _chestId;
    const auto shown = _config->Chest.Content;
    ads->ShowRewardedVideo(
        placement,
        [self, chestId, shown] {
            // Three cases: a popup still waiting takes its normal path and closes; a popup no
            // longer waiting has had its answer, so nothing more is granted; a destroyed popup
            // leaves the grant to the copied values, provided the definitions are still loaded.
            ChestFoundPopupBehaviour* popup = self.Get();
            if (popup != nullptr && popup->_waitingForVideo) return popup->OnVideoRewardClaimed();
            if (popup != nullptr || !AppContext::Definitions) return;
            GrantDoubledVideoReward(AppContext::Definitions->GetChestDefinition(chestId).Content, Doubled(shown),
                                    RewardsPopupConfig::RewardCause::Other);
        },
        [self](const std::string& message) {
            if (ChestFoundPopupBehaviour* popup = self.Get()) popup->OnVideoRewardFailed(message);
        });
}

// Clearing the flag first makes a repeated success answer grant nothing. The first list is the
// chest's content as defined, the second the doubled amounts for display: 5 of a material appear
// as 10.
void ChestFoundPopupBehaviour::OnVideoRewardClaimed() {
    _waitingForVideo = false;
    if (CollectVideoRewardButton) CollectVideoRewardButton->SetEnabled(true);
    GrantDoubledVideoReward(AppContext::Definitions->GetChestDefinition(_chestId).Content, Doubled(_config->Chest.Content),
                            RewardsPopupConfig::RewardCause::Other);
    ClosePopup();
}

// The popup stays open on the reward screen with its button enabled again, so the player can retry
// or just claim. The message is not used.
void ChestFoundPopupBehaviour::OnVideoRewardFailed(const std::string&) {
    _waitingForVideo = false;
    if (CollectVideoRewardButton) CollectVideoRewardButton->SetEnabled(true);
}

// Once the handle is empty the tutorial taps do nothing until another popup runs Init.
void ChestFoundPopupBehaviour::OnDeinitialized() { _instance.Reset(); }

void ChestFoundPopupBehaviour::Click(const Engine::Handle<SharedComponents::BuyButtonBehaviour>& button) {
    // The listeners, as a tap would run them; the popup checks what a disabled button forbids.
    if (button && button->Button) button->Button->onClick.Raise();
}

void ChestFoundPopupBehaviour::TUTORIAL_CLICK_ON_OPEN_CHEST() {
    if (auto* popup = _instance.Get()) Click(popup->OpenChestButton);
}

void ChestFoundPopupBehaviour::TUTORIAL_CLICK_ON_CLAIM() {
    if (auto* popup = _instance.Get()) Click(popup->ClaimRewardButton);
}

void ChestFoundPopupBehaviour::TUTORIAL_CLICK_ON_TAKE_CHEST() {
    if (auto* popup = _instance.Get()) Click(popup->TakeChestButton);
}

void ChestFoundPopupBehaviour::RegisterType() {
    using Self = ChestFoundPopupBehaviour;
    ENGINE_REGISTER_DERIVED_COMPONENT(Self, PopupBase, "UI.Popups.ChestFoundPopupBehaviour",
                                      field("OpenChestButton", &Self::OpenChestButton),
                                      field("TakeChestButton", &Self::TakeChestButton),
                                      field("OpenOrTakeViews", &Self::OpenOrTakeViews),
                                      field("ChestElementRoot", &Self::ChestElementRoot), field("ChestList", &Self::ChestList),
                                      field("ChestOpeningTime", &Self::ChestOpeningTime),
                                      field("MaterialsRoot", &Self::MaterialsRoot),
                                      field("RewardElementTemplate", &Self::RewardElementTemplate),
                                      field("ClaimRewardButton", &Self::ClaimRewardButton),
                                      field("CollectVideoRewardButton", &Self::CollectVideoRewardButton),
                                      field("RewardViews", &Self::RewardViews));
    // The chest tutorial's steps press these buttons for the player.
    using Tutorial::TutorialAction;
    // The handlers are static and look the popup up at the moment of the tap, so they can be set
    // here before any popup exists.
    Tutorial::TutorialScreen::SetActionHandler(TutorialAction::CHEST_FOUND_CLICK_OPEN_CHEST, &Self::TUTORIAL_CLICK_ON_OPEN_CHEST);
    Tutorial::TutorialScreen::SetActionHandler(TutorialAction::CHEST_FOUND_CLICK_CLAIM, &Self::TUTORIAL_CLICK_ON_CLAIM);
    Tutorial::TutorialScreen::SetActionHandler(TutorialAction::CHEST_FOUND_CLICK_TAKE_CHEST, &Self::TUTORIAL_CLICK_ON_TAKE_CHEST);
}

}  // namespace UI::Popups
