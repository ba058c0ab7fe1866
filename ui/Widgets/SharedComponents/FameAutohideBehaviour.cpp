/*
 * Keeps the fame text up to date in one of two ways. Without a hide animation, a change is written
 * at once. With one, OnFameChanged only raises a flag, Update waits for the popups to close, and
 * ShowRoutine then plays the reveal and writes the new value.
 */
#include "ui/Widgets/SharedComponents/FameAutohideBehaviour.h"

#include "engine/GameObject.h"
#include "engine/Numbers.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "ui/Popups/PopupBase.h"
#include "ui/Widgets/Hud/HudModels.h"

namespace UI::SharedComponents {

namespace {
std::string FameNow() {
    const auto* player = Widgets::Hud::GamePlayer();
    return Engine::Numbers::Format(player ? player->GetFame() : 0.0);
}
}  // namespace

void FameAutohideBehaviour::Awake() {
    if (auto* text = FameText.Get()) text->text = FameNow();
    // A duration of 0 hides the counter at once, without a visible fade at startup.
    if (HasHideAnimation)
        if (auto* alpha = AnimateAlpha.Get()) alpha->AnimateAlpha(Components::AnimationAlphaType::FadeOut, 0.0f);
    if (auto* player = Widgets::Hud::GamePlayer()) {
        player->Events.OnFameChanged.Add(this, [this] { OnFameChanged(); });
        _models = AppContext::Models;
    }
}

void FameAutohideBehaviour::OnDestroy() {
    // Unsubscribes from the models remembered in Awake; if they are already destroyed, there is
    // nothing to undo.
    if (auto models = _models.lock())
        if (models->PlayerModel) models->PlayerModel->Events.OnFameChanged.RemoveOwner(this);
    if (_showRoutine != 0) StopRoutine(_showRoutine);
    _showRoutine = 0;
    _pulse.Kill();
}

void FameAutohideBehaviour::OnFameChanged() {
    auto* text = FameText.Get();
    if (!HasHideAnimation) {
        if (text) text->text = FameNow();
        return;
    }
    // Fame that formats to the text already shown raises no flag. Several changes before the
    // popups close share one flag and so one reveal.
    if (text == nullptr || text->text != FameNow()) _isWaitingUntilAllPopupsClosed = true;
}

void FameAutohideBehaviour::Update() {
    if (!_isWaitingUntilAllPopupsClosed || Popups::PopupBase::GetOpenedPopupsCount() != 0) return;
    _isWaitingUntilAllPopupsClosed = false;
    // A reveal still running is stopped first, or two routines would drive the same fade and text.
    if (_showRoutine != 0) StopRoutine(_showRoutine);
    _showRoutine = 0;
    if (gameObject()->activeInHierarchy()) _showRoutine = StartRoutine(ShowRoutine());
}

Engine::Routine FameAutohideBehaviour::ShowRoutine() {
    if (auto* alpha = AnimateAlpha.Get()) alpha->AnimateAlpha(Components::AnimationAlphaType::FadeIn, 0.5f);
    co_await Engine::Wait::Seconds(0.5f);
    if (auto* text = FameText.Get()) {
        Engine::Transform* t = text->transform();
        _pulse.Kill();
        auto pulse = Engine::Tweens::NewSequence();
        // The pause of 0.25 s plus the growth of 0.25 s put the largest scale at 0.5 s, just when
        // the routine below writes the new value.
        pulse.AppendInterval(0.25f);
        pulse.Append(Engine::Tweens::LocalScale(t, 1.5f, 0.25f));
        pulse.Append(Engine::Tweens::LocalScale(t, 1.0f, 0.25f));
        pulse.SetLink(text);
        _pulse = pulse;
    }
    co_await Engine::Wait::Seconds(0.5f);
    if (auto* text = FameText.Get()) text->text = FameNow();
    co_await Engine::Wait::Seconds(1.0f);
    if (auto* alpha = AnimateAlpha.Get()) alpha->AnimateAlpha(Components::AnimationAlphaType::FadeOut, 1.0f);
    // Cleared about 2 s after the start (0.5 + 0.5 + 1), as the fade-out begins, so IsShowing is
    // already false during that last second.
    _showRoutine = 0;
}

void FameAutohideBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(FameAutohideBehaviour, "UI.SharedComponents.FameAutohideBehaviour",
                              field("FameText", &FameAutohideBehaviour::FameText),
                              field("AnimateAlpha", &FameAutohideBehaviour::AnimateAlpha),
                              field("HasHideAnimation", &FameAutohideBehaviour::HasHideAnimation));
}

}  // namespace UI::SharedComponents
