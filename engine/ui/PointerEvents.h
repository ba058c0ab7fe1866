#pragma once
// Pointer events of the UI. A component receives an event by deriving from its handler
// interface; the event system finds handlers on the objects the pointer is over (see
// EventSystem.h for who receives what).
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Guard.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace Engine {

class Graphic;
class Canvas;

struct RaycastResult {
    // Valid for the current frame only; keep a Handle to hold on to one.
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
};

// What a handler learns of the pointer. The object pointers are valid during the call only.
struct PointerEventData {
    // -1 for the mouse, else the touch's finger id.
    int pointerId = -1;
    Vector2 position;
    // Movement since the last frame.
    Vector2 delta;
    Vector2 pressPosition;
    // The top-most raycast target under the pointer (null over nothing).
    RaycastResult pointerCurrentRaycast;
    // The object that received the press (or would receive the click).
    GameObject* pointerPress = nullptr;
    // The object that receives the drag events.
    GameObject* pointerDrag = nullptr;
    bool dragging = false;
    // Still a click if released now: pressed here and no drag took the pointer away.
    bool eligibleForClick = false;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

namespace ExecuteEvents {

// Whether an active, enabled component of the object handles H.
template <class H>
bool CanHandle(const GameObject* object) {
    if (object == nullptr) return false;
    for (Component* c : object->Components())
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c)) return true;
    return false;
}

// Calls every handler of H on the object, each guarded; false when there was none.
template <class H, class Call>
bool Execute(GameObject* object, Call&& call) {
    if (object == nullptr) return false;
    std::vector<Handle<Component>> targets;
    for (Component* c : object->Components())
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c)) targets.emplace_back(c);
    for (auto& target : targets)
        if (Component* c = target.Get(); c && c->isActiveAndEnabled())
            GuardLazy([&] { call(*dynamic_cast<H*>(c)); },
                      [&] {
                          // Described after the call, which may have destroyed the handler.
                          Component* live = target.Get();
                          return live ? live->TypeName() + " pointer event on '" + live->name() + "'"
                                      : std::string("pointer event on a destroyed object");
                      });
    return !targets.empty();
}

// The object itself or the nearest ancestor that handles H; null when none does.
template <class H>
GameObject* GetEventHandler(GameObject* object) {
    for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
        if (CanHandle<H>(t->gameObject())) return t->gameObject();
    return nullptr;
}

// Executes on the nearest handler at or above the object; returns that object (null when
// none handles H or the handler destroyed it).
template <class H, class Call>
GameObject* ExecuteHierarchy(GameObject* object, Call&& call) {
    GameObject* handler = GetEventHandler<H>(object);
    if (handler == nullptr) return nullptr;
    Handle<GameObject> held(handler);
    Execute<H>(handler, std::forward<Call>(call));
    return held.Get();
}

}  // namespace ExecuteEvents

}  // namespace Engine
