#pragma once
// Fades a canvas group in or out; optionally the object goes inactive once faded out.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/tween/Tween.h"

namespace Engine {
class CanvasGroup;
}

namespace UI::Components {

enum class AnimationAlphaType : int { FadeOut = 0, FadeIn = 1 };

class AnimateAlphaBehaviour : public Engine::Component {
public:
    Engine::Handle<Engine::CanvasGroup> CanvasGroup;
    bool DisableSceneObject = false;

    // Activates the object first, every call; a fade towards the alpha already aimed at does
    // nothing more. A time of 0 or less sets the alpha at once.
    void AnimateAlpha(AnimationAlphaType animationType, float animationTime);
    float TargetAlpha() const { return _targetAlpha; }

    static void RegisterType();

protected:
    void Start() override;
    void OnDestroy() override { _tweener.Kill(); }

private:
    void ApplyActivation(AnimationAlphaType type);
    Engine::Tween _tweener;
    float _targetAlpha = -1.0f;
};

}  // namespace UI::Components
