#include "engine/ui/UiView.h"

#include <algorithm>
#include <climits>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace Engine {
namespace {

Handle<Canvas>& popupCanvas() {
    static Handle<Canvas> canvas;
    return canvas;
}

float EaseOutCubic(float t) {
    float u = 1 - t;
    return 1 - u * u * u;
}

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
    // A view that wakes without being shown was placed active: it is on screen.
    if (_state == State::Hidden) {
        _state = State::Visible;
        _progress = 1;
    }
}

void UiView::Show(bool animated) {
    if (_state == State::Visible || _state == State::Showing) return;
    if (isPopup) {
        if (Canvas* canvas = PopupCanvas(this); canvas && transform()->parent() != canvas->transform()) {
            transform()->SetParent(canvas->transform(), false);
        }
        transform()->SetAsLastSibling();
    }
    if (_state == State::Hidden) _progress = 0;
    gameObject()->SetActive(true);
    _state = State::Showing;
    if (!animated || duration <= 0 || animation == Animation::None) _progress = 1;
    Apply(_progress);
    if (_progress >= 1) Finish();
}

void UiView::Hide(bool animated) {
    if (_state == State::Hidden || _state == State::Hiding) return;
    _state = State::Hiding;
    if (!animated || duration <= 0 || animation == Animation::None || !isActiveAndEnabled()) _progress = 0;
    Apply(_progress);
    if (_progress <= 0) Finish();
}

void UiView::Update() {
    if (!isAnimating()) return;
    float step = duration > 0 ? Time::deltaTime / duration : 1.0f;
    _progress = std::clamp(_progress + (_state == State::Showing ? step : -step), 0.0f, 1.0f);
    Apply(_progress);
    if ((_state == State::Showing && _progress >= 1) || (_state == State::Hiding && _progress <= 0)) Finish();
}

void UiView::Apply(float progress) {
    float eased = EaseOutCubic(progress);
    if (animation == Animation::Fade) {
        auto* group = GetComponent<CanvasGroup>();
        if (group == nullptr) group = gameObject()->AddComponent<CanvasGroup>();
        group->alpha = eased;
    } else if (animation == Animation::Scale) {
        transform()->SetLocalScale({eased, eased, eased});
    }
}

void UiView::Finish() {
    if (_state == State::Showing) {
        _state = State::Visible;
        return;
    }
    _state = State::Hidden;
    // Back to full look, so a screen shown again later starts from its own values.
    Apply(1);
    gameObject()->SetActive(false);
    if (isPopup) Destroy(gameObject());
}

}  // namespace Engine
