/*
 * Turns each frame's mouse or touch input into calls on the handler interfaces of UI objects.
 * Process picks the pointers and hands each to ProcessPointer, which raycasts once and then runs
 * enter/exit, press or drag, and release in that order. What lasts between frames sits in one
 * State; objects are kept there as handles because handlers may destroy them. PointerEventData is
 * built per pointer and refreshed by Sync, so a handler sees the state as earlier handlers left
 * it.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace Engine {
namespace {

// What one pointer, the mouse or a single finger, carries from frame to frame. The position is the
// one last processed, so the next delta is measured from it.
struct PointerState {
    Handle<GameObject> press, drag;
    std::vector<Handle<GameObject>> hovered;  // the entered object and its ancestors, deepest first
    Vector2 position, pressPosition;
    // eligibleForClick starts true at the press and turns false once a drag on another object
    // takes over, which is how Release knows to withhold the click.
    bool pressed = false, dragging = false, eligibleForClick = false;
};

struct State {
    float dragThreshold = 10.0f;
    Handle<GameObject> selected;
    PointerState mouse;
    std::map<int, PointerState> touches;
};

State& state() {
    static State s;
    return s;
}

// Whether the element's rectangle holds the screen point, through its world matrix (a ray
// straight into the screen met with the element's plane).
bool Hits(const UiElement& e, Vector2 point) {
    const float* m = e.localToWorld.m;
    // With column-major elements, 0 and 5 are the scales and 12 and 13 the offset. With scale 2
    // and offset 400, screen x 500 becomes local x 50. The test for non-zero scales keeps the
    // divisions valid.
    if (m[1] == 0 && m[2] == 0 && m[4] == 0 && m[6] == 0 && m[8] == 0 && m[9] == 0 && m[0] != 0 && m[5] != 0) {
        // Neither turned nor sheared (the usual case): undo the scale and the offset.
        return e.localRect.Contains({(point.x - m[12]) / m[0], (point.y - m[13]) / m[5]});
    }
    Matrix4 toLocal = e.localToWorld.Inverse();
    Vector3 a = toLocal.MultiplyPoint({point.x, point.y, -1.0f});
    Vector3 b = toLocal.MultiplyPoint({point.x, point.y, 0.0f});
    Vector3 along = b - a;
    // The ray runs parallel to the element's plane, as when it is turned edge-on, so there is no
    // meeting point to divide for.
    if (std::fabs(along.z) < 1e-9f) return false;
    // Solves a.z + along.z * t = 0, the point where the ray crosses the local plane z = 0.
    float t = -a.z / along.z;
    return e.localRect.Contains({a.x + along.x * t, a.y + along.y * t});
}

// A hit, and whether it lies in a hiding view (it covers what is below, but takes no events).
struct Hit {
    RaycastResult result;
    bool inert = false;
};

// Collects the hits top-most first. Elements are walked backwards because they are stored in draw
// order, with the later ones on top. The layout is updated before the elements are read, so the
// rectangles are current.
std::vector<Hit> Raycast(Vector2 point) {
    std::vector<Hit> all;
    for (Canvas* canvas : Canvas::RootCanvasesTopMostFirst()) {
        canvas->UpdateLayout();
        const auto& elements = canvas->elements();
        for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
            if (!it->hasRaycastTarget || !it->blocksRaycasts || !Hits(*it, point)) continue;
            // Content scrolled out of its viewport is not drawn there, so it is not hit there.
            if (auto clip = ScrollClipRect(*it->object); clip && !clip->Contains(point)) continue;
            for (Component* c : it->object->Components()) {
                // The kind bit is what makes the static_cast below valid, as there is no dynamic
                // check.
                if (!(UiKind::Of(*c) & UiKind::GraphicBit)) continue;
                auto* graphic = static_cast<Graphic*>(c);
                if (graphic->raycastTarget && graphic->isActiveAndEnabled())
                    all.push_back({{it->object, graphic, canvas}, it->inert});
            }
        }
    }
    return all;
}

// Laid out afresh for every pointer: a handler of the pointer before may have changed or
// destroyed elements.
RaycastResult TopMost(Vector2 point) {
    auto hits = Raycast(point);
    // Only the front hit counts: if it is inert the pointer gets an empty result, rather than
    // falling through to the next hit below.
    return hits.empty() || hits.front().inert ? RaycastResult{} : hits.front().result;
}

// The top-most target as handles: a handler may destroy any of it, and every call into game
// code is followed by a fresh look.
struct Target {
    Handle<GameObject> object;
    Handle<Graphic> graphic;
    Handle<Canvas> canvas;
};

// What handlers are told, as it stands now; set before every call out.
PointerEventData& Sync(PointerEventData& d, const PointerState& s, const Target& target) {
    d.pointerCurrentRaycast = {target.object.Get(), target.graphic.Get(), target.canvas.Get()};
    // Once the object is destroyed the whole raycast result is cleared, so a handler never gets a
    // graphic or canvas without its object.
    if (d.pointerCurrentRaycast.gameObject == nullptr) d.pointerCurrentRaycast = {};
    d.pointerPress = s.press.Get();
    d.pointerDrag = s.drag.Get();
    d.dragging = s.dragging;
    d.eligibleForClick = s.eligibleForClick;
    return d;
}

// Must run before ProcessPointer stores the new position, since the delta is taken against the old
// one. From (100, 50) to (104, 53) it is (4, 3).
PointerEventData MakeData(int id, const PointerState& s, Vector2 position, const Target& target) {
    PointerEventData d;
    d.pointerId = id;
    d.position = position;
    d.delta = position - s.position;
    d.pressPosition = s.pressPosition;
    return Sync(d, s, target);
}

bool Contains(const std::vector<Handle<GameObject>>& list, const GameObject* o) {
    return std::any_of(list.begin(), list.end(), [o](const Handle<GameObject>& h) { return h.Get() == o; });
}

// Compares the old and new ancestor chains and notifies only the difference. Moving from child B
// to child C of the same parent A sends exit to B and enter to C, while A hears nothing. Exits go
// out before enters, and an empty target exits everything still alive.
void EnterExit(PointerState& s, const Target& target, PointerEventData& data) {
    std::vector<Handle<GameObject>> chain;
    for (Transform* t = target.object ? target.object.Get()->transform() : nullptr; t; t = t->parent())
        chain.emplace_back(t->gameObject());
    std::vector<Handle<GameObject>> old = std::move(s.hovered);
    // Stored before any handler runs; the loops below walk the local copies, not the stored list.
    s.hovered = chain;
    for (auto& h : old)
        if (GameObject* o = h.Get(); o && !Contains(chain, o))
            ExecuteEvents::Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& x) { x.OnPointerExit(Sync(data, s, target)); });
    for (auto& h : chain)
        if (GameObject* o = h.Get(); o && !Contains(old, o))
            ExecuteEvents::Execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler& x) { x.OnPointerEnter(Sync(data, s, target)); });
}

void Press(PointerState& s, const Target& target, PointerEventData& data) {
    s.pressed = true;
    s.pressPosition = data.position;
    s.eligibleForClick = true;
    s.dragging = false;
    // MakeData copied the previous press position, so it is replaced here before the down handlers
    // read it.
    data.pressPosition = data.position;
    // Pressing anything but the selected control deselects it; a control selects itself.
    GameObject* selectable = ExecuteEvents::GetEventHandler<Selectable>(target.object.Get());
    if (selectable != state().selected.Get()) EventSystem::SetSelectedGameObject(nullptr);
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        target.object.Get(), [&](IPointerDownHandler& x) { x.OnPointerDown(Sync(data, s, target)); });
    // Without a down handler the click handler becomes the pressed object, so a control that only
    // handles clicks still gets one. Release compares against this object.
    if (pressed == nullptr) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(target.object.Get());
    s.press = pressed;
    s.drag = ExecuteEvents::GetEventHandler<IDragHandler>(target.object.Get());
    Sync(data, s, target);
}

void Drag(PointerState& s, const Target& target, PointerEventData& data) {
    GameObject* drag = s.drag.Get();
    if (drag == nullptr) return;
    if (!s.dragging) {
        float threshold = state().dragThreshold;
        // Compares squares to avoid a root. With the default threshold of 10, a move of (6, 8)
        // gives 100, which is not below 100, so the drag begins.
        if ((data.position - s.pressPosition).SqrMagnitude() < threshold * threshold) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& x) { x.OnBeginDrag(Sync(data, s, target)); });
        // Set after the begin call, so OnBeginDrag still sees dragging as false and OnDrag, sent
        // in the same frame, sees true.
        s.dragging = true;
        // When pressed and dragged object are the same, the press survives and a click can still
        // follow the drag. Otherwise the click is withdrawn before the up call, so that handler
        // already sees it gone.
        if (GameObject* press = s.press.Get(); press != s.drag.Get()) {
            s.eligibleForClick = false;
            if (press) ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& x) { x.OnPointerUp(Sync(data, s, target)); });
            s.press.Reset();
        }
    }
    // Fetched again because the begin or up handler may have destroyed the object.
    if ((drag = s.drag.Get())) ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& x) { x.OnDrag(Sync(data, s, target)); });
    Sync(data, s, target);
}

void Release(PointerState& s, const Target& target, PointerEventData& data) {
    if (GameObject* press = s.press.Get())
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& x) { x.OnPointerUp(Sync(data, s, target)); });
    // Looked up afresh, as the up handler may have destroyed it. A click also needs the nearest
    // click handler under the release to be this very object.
    GameObject* press = s.press.Get();
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(target.object.Get());
    if (press && press == clickHandler && s.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& x) { x.OnPointerClick(Sync(data, s, target)); });
    if (GameObject* drag = s.drag.Get(); drag && s.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& x) { x.OnEndDrag(Sync(data, s, target)); });
    // Cleared last, so the up, click and end-drag handlers still see the press and drag they
    // belong to.
    s.press.Reset();
    s.drag.Reset();
    s.pressed = s.dragging = s.eligibleForClick = false;
}

// Runs one pointer's frame. The mouse passes hover as true and updates enter/exit every frame; a
// touch enters on its press and leaves on its release.
void ProcessPointer(int id, PointerState& s, Vector2 position, bool down, bool up, bool hover) {
    RaycastResult hit = TopMost(position);
    Target target{hit.gameObject, hit.graphic, hit.canvas};
    PointerEventData data = MakeData(id, s, position, target);
    if (hover || down) EnterExit(s, target, data);
    // A held pointer drags only when it moves; a release that moved drags once more first.
    if (down) Press(s, target, data);
    else if (s.pressed && data.delta != Vector2{}) Drag(s, target, data);
    // Separate from the press branch, so a press and release within one frame give both down and
    // up.
    if (up && s.pressed) Release(s, target, data);
    if (up && !hover) EnterExit(s, Target{}, data);
    s.position = position;
}

}  // namespace

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
    std::vector<RaycastResult> out;
    // The inert mark is dropped here, so a hiding view still counts as being under the pointer in
    // these queries.
    for (const Hit& hit : Raycast(screenPoint)) out.push_back(hit.result);
    return out;
}

bool EventSystem::IsPointerOverGameObject() { return !RaycastAll(Input::PointerPosition()).empty(); }

bool EventSystem::IsPointerOverGameObject(int touchId) {
    for (const Touch& touch : Input::Touches())
        if (touch.fingerId == touchId) return !RaycastAll(touch.position).empty();
    return false;
}

float EventSystem::pixelDragThreshold() { return state().dragThreshold; }
// Negative values become 0, at which the first movement after the press begins the drag.
void EventSystem::SetPixelDragThreshold(float pixels) { state().dragThreshold = std::max(0.0f, pixels); }

GameObject* EventSystem::currentSelectedGameObject() { return state().selected.Get(); }
void EventSystem::SetSelectedGameObject(GameObject* object) { state().selected = object; }

void EventSystem::Process() {
    auto& s = state();
    if (Canvas::RootCanvasesTopMostFirst().empty()) {
        // Nothing to route to; pointers start afresh once a canvas shows up.
        s.mouse = {};
        // Starting from the current position keeps the first delta from spanning the time without
        // a canvas.
        s.mouse.position = Input::PointerPosition();
        s.touches.clear();
        return;
    }
    if (Input::RealTouches()) {
        for (const Touch& touch : Input::Touches()) {
            PointerState& p = s.touches[touch.fingerId];
            // A new finger has no earlier position; using its own makes the first delta zero.
            if (touch.phase == TouchPhase::Began) p.position = touch.position;
            bool up = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
            ProcessPointer(touch.fingerId, p, touch.position, touch.phase == TouchPhase::Began, up, false);
        }
        // Forgets fingers that ended or were cancelled and those no longer reported, so a reused
        // finger id starts with a new state.
        std::erase_if(s.touches, [](const auto& entry) {
            for (const Touch& t : Input::Touches())
                if (t.fingerId == entry.first) return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
            return true;
        });
        return;
    }
    ProcessPointer(-1, s.mouse, Input::PointerPosition(), Input::PointerDown(), Input::PointerUp(), true);
}

// Also puts the drag threshold back to its default.
void EventSystem::Reset() { state() = State{}; }

}  // namespace Engine
