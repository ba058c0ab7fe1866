#pragma once
// A game object: name, tag, layer, active and static flags, one Transform and its components.
// Objects live in a scene and are destroyed with it. Component look-up is polymorphic: a
// query for a base type finds a subclass (in the order the components were added).
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace Engine {

class Scene;
class ObjectBatch;

class GameObject final : public Object {
public:
    // A new object created by code, woken at once: under `parent` (in its scene), else at the
    // root of the active scene.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // A new object at the root of `scene`.
    static GameObject* Create(std::string name, Scene& scene);

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    bool isStatic() const { return _isStatic; }
    void SetStatic(bool value) { _isStatic = value; }

    bool activeSelf() const { return _activeSelf; }
    // Active itself and all its parents.
    bool activeInHierarchy() const;
    // Activation wakes components that never woke, then runs OnEnable; deactivation runs
    // OnDisable, through the whole subtree.
    void SetActive(bool active);

    Transform* transform() const { return _transform; }
    Scene* scene() const { return _scene; }
    bool IsMarkedForDestroy() const { return _markedForDestroy; }

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T> && !std::is_same_v<T, Transform>);
        return static_cast<T*>(AddComponent(std::unique_ptr<Component>(NewComponent<T>(std::forward<A>(args)...))));
    }
    // Attaches a component made elsewhere (the scene loader's registry). Woken at once when
    // the object is awake and active.
    Component* AddComponent(std::unique_ptr<Component> component);

    // All components, the Transform first.
    const std::vector<Component*>& Components() const { return _components; }

    template <class T>
    T* GetComponent() const {
        for (Component* c : _components)
            if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (Component* c : _components)
            if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
        return found;
    }
    // This object first, then its children depth first, in order; inactive objects are
    // skipped unless asked for, and so are those marked for destruction.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        Visit(includeInactive, [&](const GameObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        Visit(includeInactive, [&](const GameObject& o) {
            for (Component* c : o._components)
                if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
            return true;
        });
        return found;
    }
    // This object first, then its parents.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* o = this; o; o = o->ParentObject())
            if (includeInactive || o->activeInHierarchy())
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    // Objects existing now (for tests and leak checks).
    static int LiveCount();

private:
    friend class Transform;
    friend class Scene;
    friend class ObjectBatch;
    friend class Component;
    friend struct Lifecycle;

    GameObject(std::string name, Scene* scene);
    ~GameObject() override;

    GameObject* ParentObject() const;
    // Visits the subtree depth first while `visit` returns true.
    template <class F>
    bool Visit(bool includeInactive, F&& visit) const {
        if (!includeInactive && !activeInHierarchy()) return true;
        if (!visit(*this)) return false;
        for (Transform* child : _transform->_children) {
            GameObject* o = child->gameObject();
            if (o->_markedForDestroy) continue;
            if (!o->Visit(includeInactive, visit)) return false;
        }
        return true;
    }

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _isStatic = false;
    bool _activeSelf = true;
    bool _live = false;     // woken and active in the hierarchy (its components may run)
    const ObjectBatch* _batch = nullptr;  // set while dormant in a batch not activated yet
    bool _markedForDestroy = false;
    bool _destroying = false;
    Scene* _scene = nullptr;
    Transform* _transform = nullptr;
    std::vector<Component*> _components;  // owned; _components[0] is the Transform
};

// Deferred to the end of the frame: OnDisable then OnDestroy run then, for children too.
// Until then the target still works but enumerations of children skip it.
void Destroy(GameObject* object);
void Destroy(Component* component);
// At once (the few places that must not wait).
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);

template <class T> T* Component::GetComponent() const { return _gameObject->GetComponent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const { return _gameObject->GetComponents<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return _gameObject->GetComponentInParent<T>(includeInactive);
}

}  // namespace Engine
