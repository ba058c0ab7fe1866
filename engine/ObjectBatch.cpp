/*
 * Builds a group of game objects that stay dormant until the group is complete, then wakes them
 * together or destroys them. Create links objects into the scene at once but marks them with the
 * batch; Activate clears the marks and runs the wake hooks. A batch destroyed without having been
 * finished discards its objects.
 */
#include "engine/Scene.h"

#include "engine/GameObject.h"
#include "engine/detail/Lifecycle.h"

namespace Engine {

ObjectBatch::~ObjectBatch() {
    if (!_done) Discard();
}

GameObject* ObjectBatch::Create(std::string name, Scene& scene, Transform* parent) {
    if (parent && parent->gameObject()->_destroying) parent = nullptr;
    // A parent's scene wins over the scene argument, keeping a tree within one scene.
    Scene* target = parent ? parent->gameObject()->_scene : &scene;
    auto* o = new GameObject(std::move(name), target);
    o->_batch = this;
    if (parent) {
        o->_transform->_parent = parent;
        parent->_children.push_back(o->_transform);
    } else {
        target->_roots.push_back(o);
    }
    _objects.emplace_back(o);
    return o;
}

std::vector<GameObject*> ObjectBatch::Objects() const {
    std::vector<GameObject*> out;
    for (auto& h : _objects)
        if (GameObject* o = h.Get()) out.push_back(o);
    return out;
}

void ObjectBatch::Activate() {
    if (_done) return;
    // Set before hooks run, so a hook that calls Activate again returns at once.
    _done = true;
    // Creation (file) order, except that a parent always wakes before its children.
    struct Wake {
        static void run(GameObject* o, const ObjectBatch* batch) {
            if (o->_batch != batch) return;
            GameObject* parent = o->ParentObject();
            if (parent && parent->_batch == batch) run(parent, batch);
            // Cleared before the hooks; a later visit to the same object then stops at the first
            // test.
            o->_batch = nullptr;
            bool should = !o->_destroying && o->_activeSelf && (parent ? parent->_live : true);
            if (!should || o->_live) return;
            o->_live = true;
            auto token = o->Token();
            for (auto& h : SnapshotComponents(o->_components)) {
                if (Component* c = h.Get()) Lifecycle::Wake(c);
                if (!token->alive || !o->_live) break;
            }
        }
    };
    for (auto& h : _objects)
        if (GameObject* o = h.Get()) Wake::run(o, this);
    // Objects that code added under dormant ones meanwhile catch up here.
    for (auto& h : _objects)
        if (GameObject* o = h.Get()) Lifecycle::Refresh(o);
}

void ObjectBatch::Discard() {
    _done = true;
    for (auto& h : _objects) {
        GameObject* o = h.Get();
        if (!o) continue;
        GameObject* parent = o->ParentObject();
        // Children inside the batch go with their parent, so destruction starts from the topmost
        // batch object.
        if (parent && parent->_batch == this) continue;
        Lifecycle::DestroyNow(o);
    }
    _objects.clear();
}

}  // namespace Engine
