/*
 * Drives a view through four states, Hidden, Showing, Visible and Hiding, and keeps the object's
 * activity and its animated property in step with them. Show and Hide set the state, then either
 * call Finish at once or start a tween whose completion calls it; Finish reads the state to tell
 * which of the two has ended. Progress and Apply read and write the animated property, so a
 * reversed animation goes on from where the last one stopped. The views share one handle to the
 * popup canvas.
 */
#include "engine/ui/UiView.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"

namespace Engine {
namespace {

Handle<Canvas>& popupCanvas() {
    static Handle<Canvas> canvas;
    return canvas;
}

// Walks on to the top instead of stopping at the first match, so the outermost canvas wins over
// nested ones; null when neither the object nor an ancestor has one.
Canvas* RootCanvasOf(const Transform* t) {
    Canvas* found = nullptr;
    for (; t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    return found;
}

}  // namespace

void UiView::SetPopupCanvas(Canvas* canvas) { popupCanvas() = canvas; }

Canvas* UiView::PopupCanvas(const UiView* forView) {
    if (Canvas* c = popupCanvas().Get(); c && !c->IsMarkedForDestroy()) return c;
    auto roots = Canvas::RootCanvasesTopMostFirst();
    for (Canvas* c : roots)
        if (c->name() == "PopupCanvas") return (popupCanvas() = c).Get();
    if (forView == nullptr) return nullptr;

    Scene* scene = forView->gameObject()->scene();
    GameObject* object = scene ? GameObject::Create("PopupCanvas", *scene) : GameObject::Create("PopupCanvas");
    object->AddComponent<RectTransform>();
    auto* canvas = object->AddComponent<Canvas>();
    int top = INT_MIN;
    // Orders 0 and 5 among the other roots give 6. With no other root, top stays at INT_MIN and
    // the new canvas gets 0.
    for (Canvas* c : roots)
        if (c != canvas) top = std::max(top, c->sortingOrder);
    canvas->sortingOrder = top == INT_MIN ? 0 : top + 1;
    if (const Canvas* own = RootCanvasOf(forView->transform())) {
        canvas->referenceResolution = own->referenceResolution;
        canvas->matchWidthOrHeight = own->matchWidthOrHeight;
    }
    popupCanvas() = canvas;
    return canvas;
}

void UiView::Awake() {
    // A screen that wakes without being shown was placed active: it is on screen. A popup
    // copy wakes as it is made and waits for its Show.
    if (_state == State::Hidden && !isPopup) _state = State::Visible;
}

void UiView::Show(bool animated) {
    if (_state == State::Visible || _state == State::Showing) return;
    if (isPopup) {
        if (Canvas* canvas = PopupCanvas(this); canvas && transform()->parent() != canvas->transform())
            transform()->SetParent(canvas->transform(), false);
        transform()->SetAsLastSibling();
    }
    // Read before SetActive: if the activation runs Awake, a screen goes from Hidden to Visible
    // there, and the start value below would be skipped.
    bool wasHidden = _state == State::Hidden;
    gameObject()->SetActive(true);
    _state = State::Showing;
    _tween.Kill();
    if (!animated || duration <= 0 || animation == Animation::None) {
        Apply(1);
        Finish();
        return;
    }
    // A view caught while hiding keeps its present value, so it does not jump back to 0.
    if (wasHidden) Apply(0);
    Animate(1);
}

void UiView::Hide(bool animated) {
    if (_state == State::Hidden || _state == State::Hiding) return;
    _state = State::Hiding;
    _tween.Kill();
    if (!animated || duration <= 0 || animation == Animation::None || !isActiveAndEnabled()) {
        Finish();
        return;
    }
    Animate(0);
}

float UiView::Progress() const {
    if (animation == Animation::Fade) {
        const auto* group = GetComponent<CanvasGroup>();
        return group ? Mathf::Clamp01(group->alpha) : 1.0f;
    }
    if (animation == Animation::Scale) return Mathf::Clamp01(transform()->localScale().x);
    return 1.0f;
}

void UiView::Apply(float progress) {
    if (animation == Animation::Fade) {
        auto* group = GetComponent<CanvasGroup>();
        if (group == nullptr) group = gameObject()->AddComponent<CanvasGroup>();
        group->alpha = progress;
    } else if (animation == Animation::Scale) {
        transform()->SetLocalScale({progress, progress, progress});
    }
}

// Scales the time by the distance left: with a duration of 0.25 and a fade turned round at alpha
// 0.4, showing again covers 0.6 and takes 0.15 seconds. Animation None does not get this far,
// since Show and Hide finish it at once, so the else branch is Scale.
void UiView::Animate(float to) {
    float share = std::fabs(to - Progress());
    float seconds = duration * share;
    if (animation == Animation::Fade) {
        auto* group = GetComponent<CanvasGroup>();
        if (group == nullptr) group = gameObject()->AddComponent<CanvasGroup>();
        _tween = Tweens::Fade(group, to, seconds);
    } else {
        _tween = Tweens::LocalScale(transform(), to, seconds);
    }
    _tween.SetEase(Ease::OutCubic).SetLink(this).OnComplete([this] { Finish(); });
}

void UiView::Finish() {
    _tween = Tween();
    if (_state == State::Showing) {
        _state = State::Visible;
        return;
    }
    _state = State::Hidden;
    gameObject()->SetActive(false);
    // Back to full look, so a screen shown again at once starts from its own values.
    Apply(1);
    if (isPopup) Destroy(gameObject());
}

}  // namespace Engine
