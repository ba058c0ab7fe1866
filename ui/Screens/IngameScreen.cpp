/*
 * Drives the level HUD through one registered screen that static calls look up and act on.
 * Initialising wires the buttons, replaces any earlier screen and puts covering and drag mode in
 * their off state; deinitialising detaches the buttons and runs a covering close. Coverings are
 * counted, so the HUD comes back only when the outermost one ends. Covering and ShowUI share the
 * same show/hide step, while drag mode works on a list of holders of its own.
 */
#include "ui/Screens/IngameScreen.h"

#include "engine/Transform.h"
#include "engine/animation/Animation.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "frame/AppContext.h"
#include "frame/DebugLog.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "ui/Components/AnimateAlphaBehaviour.h"
#include "ui/Widgets/Hud/HudActions.h"

namespace UI::Screens {

using Utils::SceneObjectHelper;

void IngameScreen::OnInitialized(const std::shared_ptr<Popups::PopupConfig>& config) {
    _config = std::dynamic_pointer_cast<IngameScreenConfig>(config);
    SceneObjectHelper::SetOnClickListener(ShopButton.Get(), [] { Widgets::Hud::OpenShop(1); });
    SceneObjectHelper::SetOnClickListener(InventoryButton.Get(), [] { Widgets::Hud::OpenInventory(); });
    SceneObjectHelper::SetOnClickListener(CampButton.Get(), [] { AppContext::StartCamp(true); });
    SceneObjectHelper::SetOnClickListener(MapButton.Get(), [] { AppContext::StartMap(true); });
    // An earlier screen must be closed before the next line, because Close() acts on whatever
    // _instance holds; after the assignment it would close this new screen instead.
    if (_instance && _instance.Get() != this) Close();
    _instance = this;
    if (SequenceClickBlocker) SequenceClickBlocker->gameObject()->SetActive(false);
    if (SequenceStripesHolder) SequenceStripesHolder->SetActive(false);
    // Works through _instance, so it has to come after the assignment above to reach this screen's
    // holders.
    DragMode(false);
}

void IngameScreen::OnDeinitialized() {
    SceneObjectHelper::ClearOnClickListeners(CampButton.Get());
    SceneObjectHelper::ClearOnClickListeners(MapButton.Get());
    SceneObjectHelper::ClearOnClickListeners(InventoryButton.Get());
    SceneObjectHelper::ClearOnClickListeners(ShopButton.Get());
    CoveringClose();
    // Skipped when a newer screen has already taken the slot, so that one stays reachable.
    if (_instance.Get() == this) _instance.Reset();
}

void IngameScreen::Close() {
    if (IngameScreen* open = _instance.Get()) open->ClosePopup();
}

void IngameScreen::SequenceCoveringOpen(bool showCinematicStripes) {
    if (IngameScreen* open = _instance.Get()) open->CoveringOpen(showCinematicStripes);
}

void IngameScreen::SequenceCoveringClose() {
    if (IngameScreen* open = _instance.Get()) open->CoveringClose();
}

// Shows or hides the HUD without touching the covering count, so a covering that is still open
// stays counted.
void IngameScreen::ShowUI(bool isShown) {
    if (IngameScreen* open = _instance.Get()) open->Show(isShown);
}

// Only the first covering can start the opening animation. A nested one that asks for stripes just
// raises the count, even if the outer one was opened without them.
void IngameScreen::CoveringOpen(bool showCinematicStripes) {
    if (_cinematicsCoveringCounterCounter == 0 && showCinematicStripes && SequenceAnimation) {
        SequenceAnimation->clip = SequenceAnimOpen;
        SequenceAnimation->Play();
    }
    ++_cinematicsCoveringCounterCounter;
    if (SequenceClickBlocker) SequenceClickBlocker->gameObject()->SetActive(true);
    if (SequenceStripesHolder) SequenceStripesHolder->SetActive(true);
    Show(false);
}

// Each open needs one matching close. After two opens the count is 2: the first close leaves 1 and
// returns early, the second reaches 0 and shows the HUD again.
void IngameScreen::CoveringClose() {
    --_cinematicsCoveringCounterCounter;
    if (_cinematicsCoveringCounterCounter > 0) return;
    // Never below zero: the screen's own close runs one covering close of its own.
    _cinematicsCoveringCounterCounter = 0;
    // The closing clip plays only if the opening clip was the last one set. Switching the clip
    // here also keeps a further close from playing it again.
    if (SequenceAnimation && SequenceAnimation->clip == SequenceAnimOpen) {
        SequenceAnimation->clip = SequenceAnimClose;
        SequenceAnimation->Play();
    }
    if (SequenceClickBlocker) SequenceClickBlocker->gameObject()->SetActive(false);
    if (SequenceStripesHolder) SequenceStripesHolder->SetActive(true);
    Show(true);
}

// Holders switch at once, while the alpha animators fade in or out with a duration argument of
// 0.5. Empty entries in either list are skipped.
void IngameScreen::Show(bool isShown) {
    for (const auto& holder : HoldersToHideUI)
        if (holder) holder->SetActive(isShown);
    for (const auto& animator : AlphaAnimatorsToHideUI)
        if (animator)
            animator->AnimateAlpha(isShown ? Components::AnimationAlphaType::FadeIn : Components::AnimationAlphaType::FadeOut,
                                   0.5f);
}

// The flag is inverted for the holders: enabling drag mode deactivates them, disabling it
// activates them.
void IngameScreen::DragMode(bool enable) {
    IngameScreen* open = _instance.Get();
    if (open == nullptr) return;
    for (const auto& holder : open->HoldersToHideOnPossessDraggable)
        if (holder) holder->SetActive(!enable);
}

void IngameScreen::ShakeInventoryButton() {
    IngameScreen* open = _instance.Get();
    if (open == nullptr || !open->InventoryButton) return;
    Engine::Transform* t = open->InventoryButton->transform();
    // Tweens already running on the button are killed first, so repeated shakes do not fight over
    // its rotation.
    Engine::Tweens::Kill(t, false);
    auto sequence = Engine::Tweens::NewSequence();
    // The swings run one after another and shrink: -30, 20, -10 and back to 0 degrees, in 0.1 +
    // 0.1 + 0.1 + 0.05 = 0.35 s. The last step leaves the button upright.
    sequence.Append(Engine::Tweens::LocalRotate(t, {0, 0, -30}, 0.1f));
    sequence.Append(Engine::Tweens::LocalRotate(t, {0, 0, 20}, 0.1f));
    sequence.Append(Engine::Tweens::LocalRotate(t, {0, 0, -10}, 0.1f));
    sequence.Append(Engine::Tweens::LocalRotate(t, {0, 0, 0}, 0.05f));
}

// Besides single handles this registers the holder and animator lists and the two clip names, so
// what gets hidden and which clips play is data, not code.
void IngameScreen::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(
        IngameScreen, UI::Popups::PopupBase, "UI.Screens.IngameScreen", field("ShopButton", &IngameScreen::ShopButton),
        field("InventoryButton", &IngameScreen::InventoryButton), field("CampButton", &IngameScreen::CampButton),
        field("MapButton", &IngameScreen::MapButton),
        field("HoldersToHideOnPossessDraggable", &IngameScreen::HoldersToHideOnPossessDraggable),
        field("HoldersToHideUI", &IngameScreen::HoldersToHideUI),
        field("AlphaAnimatorsToHideUI", &IngameScreen::AlphaAnimatorsToHideUI),
        field("SequenceAnimation", &IngameScreen::SequenceAnimation), field("SequenceAnimOpen", &IngameScreen::SequenceAnimOpen),
        field("SequenceAnimClose", &IngameScreen::SequenceAnimClose),
        field("SequenceStripesHolder", &IngameScreen::SequenceStripesHolder),
        field("SequenceClickBlocker", &IngameScreen::SequenceClickBlocker));
}

}  // namespace UI::Screens
