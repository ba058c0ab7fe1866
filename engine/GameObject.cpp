/*
 * Builds game objects with their Transform, links them into a scene and attaches components. Both
 * Create functions put the new object in the tree before calling Lifecycle::Refresh. SetActive and
 * AddComponent likewise change their own state first and then hand over to Lifecycle.
 */
#include "engine/GameObject.h"

#include "engine/Scene.h"
#include "engine/detail/Lifecycle.h"

namespace Engine {
namespace {
int g_liveObjects = 0;
}  // namespace

// The Transform does not pass through AddComponent: it is pushed first, which keeps it at
// _components[0], and counts as awoken from the start.
GameObject::GameObject(std::string name, Scene* scene) : _name(std::move(name)), _scene(scene) {
    ++g_liveObjects;
    _transform = new Transform();
    _transform->_gameObject = this;
    _transform->_awoken = true;
    _components.push_back(_transform);
}

GameObject::~GameObject() { --g_liveObjects; }

int GameObject::LiveCount() { return g_liveObjects; }

namespace {
Scene* targetScene(Transform* parent) {
    if (parent) return parent->gameObject()->scene();
    Scene* scene = Scene::Active();
    return scene ? scene : Scene::Create("Untitled");
}
}  // namespace

GameObject* GameObject::Create(std::string name, Transform* parent) {
    // A parent already being destroyed is ignored, so the object lands at the root of the active
    // scene, or of a new one named Untitled.
    if (parent && parent->gameObject()->_destroying) parent = nullptr;
    Scene* scene = targetScene(parent);
    auto* o = new GameObject(std::move(name), scene);
    if (parent) {
        o->_transform->_parent = parent;
        parent->_children.push_back(o->_transform);
    } else {
        scene->_roots.push_back(o);
    }
    Lifecycle::Refresh(o);
    return o;
}

GameObject* GameObject::Create(std::string name, Scene& scene) {
    auto* o = new GameObject(std::move(name), &scene);
    scene._roots.push_back(o);
    Lifecycle::Refresh(o);
    return o;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->ParentObject())
        if (!o->_activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    if (!_destroying) Lifecycle::Refresh(this);
}

GameObject* GameObject::ParentObject() const {
    return _transform->_parent ? _transform->_parent->gameObject() : nullptr;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    Component* c = component.release();
    c->_gameObject = this;
    _components.push_back(c);
    Lifecycle::Register(c);
    // On an object that is not live, the component is registered but not woken here.
    if (_live && !_destroying) Lifecycle::Wake(c);
    return c;
}

}  // namespace Engine
