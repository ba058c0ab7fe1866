#pragma once
// The base of every behaviour attached to a game object. The engine calls the hooks:
// Awake (on creation, or at the object's first activation) -> OnEnable -> Start (before the
// first Update) -> Update / LateUpdate each frame while enabled -> OnDisable -> OnDestroy.
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace Engine {

class GameObject;
class Transform;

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

    GameObject* _gameObject = nullptr;
    int _registryIndex = -1;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _live = false;  // OnEnable ran and OnDisable has not
    bool _startQueued = false;
    bool _markedForDestroy = false;
    bool _destroying = false;
};

}  // namespace Engine
