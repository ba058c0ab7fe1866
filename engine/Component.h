#pragma once
// The base of every behaviour attached to a game object. The engine calls the hooks:
// Awake (on creation, or at the object's first activation) -> OnEnable -> Start (before the
// first Update) -> Update / LateUpdate each frame while enabled -> OnDisable -> OnDestroy.
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace Engine {

class GameObject;
class Transform;
class Component;

// Which per-frame hooks a component type overrides, so the frame loop only visits those.
enum ComponentFrameHooks : std::uint8_t { HookUpdate = 1, HookLateUpdate = 2 };

// Makes a component with its frame hooks known (the object model and the scene registry
// create components through it; one made by a plain `new` is assumed to have both).
template <class T, class... A>
T* NewComponent(A&&... args);

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;
    // The object's name.
    const std::string& name() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an active object, and woken.
    bool isActiveAndEnabled() const { return _live; }
    // Destroy() was called and the end of the frame has not come yet.
    bool IsMarkedForDestroy() const { return _markedForDestroy; }

    // Components are allocated in pools by size, so the frame loop walks memory that lies
    // close together; sanitizer builds use the plain heap so they still catch misuse.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* p, std::size_t size, std::align_val_t align) noexcept {
        ::operator delete(p, size, align);
    }

    // The readable C++ type name, for log lines.
    virtual std::string TypeName() const;

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;

    // Runs the routine at once up to its first wait; it then belongs to this component and
    // ends when the component is disabled or destroyed. An empty routine, or one started
    // on an inactive component, is refused (0, logged).
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Transform;
    friend struct Lifecycle;
    template <class T, class... A>
    friend T* NewComponent(A&&... args);

    GameObject* _gameObject = nullptr;
    int _updateIndex = -1;  // place in the frame loop's update lists, -1 when not there
    int _lateUpdateIndex = -1;
    std::uint8_t _frameHooks = HookUpdate | HookLateUpdate;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _live = false;  // OnEnable ran and OnDisable has not
    bool _startQueued = false;
    bool _markedForDestroy = false;
    bool _destroying = false;
};

namespace ComponentDetail {

// Derives from T only to name its (protected) hooks: a hook still declared by Component is
// not overridden. Anything unclear (a final type, a private or overloaded hook) counts as
// overridden, which only costs a call that does nothing.
template <class T>
struct HookProbe : T {
    static consteval std::uint8_t Hooks() {
        std::uint8_t hooks = 0;
        if constexpr (requires { &HookProbe::Update; }) {
            if (!std::is_same_v<decltype(&HookProbe::Update), void (Component::*)()>) hooks |= HookUpdate;
        } else {
            hooks |= HookUpdate;
        }
        if constexpr (requires { &HookProbe::LateUpdate; }) {
            if (!std::is_same_v<decltype(&HookProbe::LateUpdate), void (Component::*)()>) hooks |= HookLateUpdate;
        } else {
            hooks |= HookLateUpdate;
        }
        return hooks;
    }
};

template <class T>
consteval std::uint8_t FrameHooksOf() {
    if constexpr (std::is_final_v<T>) return HookUpdate | HookLateUpdate;
    else return HookProbe<T>::Hooks();
}

}  // namespace ComponentDetail

template <class T, class... A>
T* NewComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    T* c = new T(std::forward<A>(args)...);
    static_cast<Component*>(c)->_frameHooks = ComponentDetail::FrameHooksOf<T>();
    return c;
}

}  // namespace Engine
