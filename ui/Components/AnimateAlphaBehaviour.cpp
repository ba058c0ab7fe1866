/*
 * Keeps the alpha last aimed at in _targetAlpha and starts a tween only when a request changes it.
 * Start seeds that value from the canvas group, and ApplyActivation runs when the change ends: at
 * once without a group or a positive time, otherwise from the tween's completion.
 */
#include "ui/Components/AnimateAlphaBehaviour.h"

#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"

namespace UI::Components {

void AnimateAlphaBehaviour::Start() {
    // -1 means that no target is set yet; if AnimateAlpha ran before Start, its target is kept.
    if (_targetAlpha == -1.0f && CanvasGroup) _targetAlpha = CanvasGroup->alpha;
}

void AnimateAlphaBehaviour::ApplyActivation(AnimationAlphaType type) {
    if (!DisableSceneObject) return;
    gameObject()->SetActive(type == AnimationAlphaType::FadeIn);
}

void AnimateAlphaBehaviour::AnimateAlpha(AnimationAlphaType animationType, float animationTime) {
    gameObject()->SetActive(true);
    const float end = animationType == AnimationAlphaType::FadeIn ? 1.0f : 0.0f;
    if (end == _targetAlpha) return;
    _targetAlpha = end;
    Engine::CanvasGroup* group = CanvasGroup.Get();
    if (animationTime <= 0.0f) {
        _tweener.Kill();
        _tweener = {};
        if (group) group->alpha = end;
        ApplyActivation(animationType);
        return;
    }
    // The earlier fade has to stop first, or two tweens would write the same alpha.
    _tweener.Kill();
    if (group == nullptr) {
        ApplyActivation(animationType);
        return;
    }
    Engine::Handle<AnimateAlphaBehaviour> self(this);
    // Deactivation waits for completion, since an inactive object would not show the fade.
    _tweener = Engine::Tweens::Fade(group, end, animationTime).OnComplete([self, animationType] {
        if (AnimateAlphaBehaviour* me = self.Get()) {
            me->ApplyActivation(animationType);
            me->_tweener = {};
        }
    });
}

void AnimateAlphaBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(AnimateAlphaBehaviour, "UI.Components.AnimateAlphaBehaviour",
                              field("CanvasGroup", &AnimateAlphaBehaviour::CanvasGroup),
                              field("DisableSceneObject", &AnimateAlphaBehaviour::DisableSceneObject));
}

}  // namespace UI::Components
