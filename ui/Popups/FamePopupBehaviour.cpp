/*
 * Shows the last seen fame at once, waits, then tweens the number to the current amount. Show both
 * writes the text and records the value, so the tween starts from what is on screen. With 120 seen
 * and 150 owned, the text stays at 120 for Delay seconds and then climbs to 150 over Duration
 * seconds.
 */
#include "ui/Popups/FamePopupBehaviour.h"

#include <string>

#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Text.h"
#include "frame/AppContext.h"
#include "gamestate/models/Models.h"

namespace UI::Popups {

namespace {

constexpr std::int32_t kFameId = 5;

Model::Player::PlayerModel* FamePlayer() {
    Models* models = AppContext::Models.get();
    return models ? models->PlayerModel.get() : nullptr;
}

}  // namespace

void FamePopupBehaviour::OnInitialized(const std::shared_ptr<PopupConfig>&) {
    Model::Player::PlayerModel* player = FamePlayer();
    if (player == nullptr) return;
    // The seen amount is read before the update below, which would otherwise replace the starting
    // value.
    Show(static_cast<std::int32_t>(player->GetSeenMaterialCountInInventory(kFameId)));
    player->UpdateSeenMaterialCountInInventory(kFameId);
    StartRoutine(WaitAndAnimateFame());
}

Engine::Routine FamePopupBehaviour::WaitAndAnimateFame() {
    co_await Engine::Wait::Seconds(Delay);
    // The player is fetched again after the wait, so no pointer is held across it and fame gained
    // meanwhile counts towards the target.
    Model::Player::PlayerModel* player = FamePlayer();
    if (player == nullptr) co_return;
    const auto target = static_cast<std::int32_t>(player->GetMaterialCountInInventory(kFameId));
    // The tween ends with this object: it never writes to a destroyed text.
    _tween = Engine::Tweens::Int(_visibleValue, target, Duration, [this](int value) { Show(value); });
    _tween.SetLink(this);
}

void FamePopupBehaviour::Show(std::int32_t value) {
    _visibleValue = value;
    if (FameText) FameText->text = std::to_string(value);
}

void FamePopupBehaviour::OnDestroy() {
    _tween.Kill();
    PopupBase::OnDestroy();
}

void FamePopupBehaviour::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(FamePopupBehaviour, PopupBase, "UI.Popups.FamePopupBehaviour",
                                      field("FameText", &FamePopupBehaviour::FameText), field("Delay", &FamePopupBehaviour::Delay),
                                      field("Duration", &FamePopupBehaviour::Duration));
}

}  // namespace UI::Popups
