// Game objects, components, transforms, scenes and the lifecycle that ties them together.
#include <algorithm>
#include <typeinfo>

#include "engine/GameObject.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/detail/Lifecycle.h"
#include "engine/detail/RoutineScheduler.h"

namespace Engine {
namespace {

// Raised in the GameObject constructor and lowered in its destructor, so inactive and dormant
// objects count too.
int g_liveObjects = 0;

// Components that may update, in the order they were added. Slots of destroyed components
// are nulled and squeezed out between frame steps, so a step can iterate by index.
std::vector<Component*> g_registry;
// Above zero while RunUpdates walks the registry; Compact then leaves the slots where they are.
int g_iterating = 0;
// Handles, because a component may be destroyed between its OnEnable and its Start.
std::vector<Handle<Component>> g_pendingStarts;
// One of the two handles is set and the other left empty, depending on what is to be destroyed.
struct DestroyRequest {
    Handle<GameObject> object;
    Handle<Component> component;
};
std::vector<DestroyRequest> g_destroyQueue;

std::vector<Scene*> g_scenes;
// Null or a member of g_scenes; the Scene functions below keep it so.
Scene* g_activeScene = nullptr;

// Hooks may add or destroy components while a caller loops. The copy keeps the loop valid, and
// handles to destroyed entries read as empty.
std::vector<Handle<Component>> snapshot(const std::vector<Component*>& components) {
    std::vector<Handle<Component>> out;
    out.reserve(components.size());
    for (Component* c : components) out.emplace_back(c);
    return out;
}

// Goes through Children(), so objects marked for destruction are left out and Refresh does not
// descend into them.
std::vector<Handle<GameObject>> childObjects(const Transform* t) {
    std::vector<Handle<GameObject>> out;
    for (Transform* child : t->Children()) out.emplace_back(child->gameObject());
    return out;
}

// Walks from the object up and prepends each name, giving for example "House/Hall/Door".
std::string objectPath(const GameObject* o) {
    std::string path = o->name();
    for (Transform* p = o->transform()->parent(); p; p = p->parent()) path = p->gameObject()->name() + "/" + path;
    return path;
}

}  // namespace

// ---------------------------------------------------------------- Lifecycle

std::string Lifecycle::Describe(const Component* c, const char* hook) {
    return c->TypeName() + "." + hook + " on '" + objectPath(c->gameObject()) + "'";
}

void Lifecycle::Register(Component* c) {
    // The slot is remembered so that Unregister need not search the registry.
    c->_registryIndex = static_cast<int>(g_registry.size());
    g_registry.push_back(c);
}

void Lifecycle::Unregister(Component* c) {
    // The slot is nulled, not erased: erasing would shift later components under a running
    // RunUpdates and make it skip one.
    if (c->_registryIndex >= 0) g_registry[static_cast<std::size_t>(c->_registryIndex)] = nullptr;
    c->_registryIndex = -1;
}

// Closes the gaps and keeps the order: [A, null, C] becomes [A, C], and C's stored index goes from
// 2 to 1.
void Lifecycle::Compact() {
    if (g_iterating > 0) return;
    std::size_t out = 0;
    for (Component* c : g_registry) {
        if (!c) continue;
        c->_registryIndex = static_cast<int>(out);
        g_registry[out++] = c;
    }
    g_registry.resize(out);
}

// Brings a component up in order: Awake once, then OnEnable if it is enabled, then a place in the
// Start queue. Does nothing while the object is not live, so callers may call it freely; a
// disabled component still gets its Awake.
void Lifecycle::Wake(Component* c) {
    GameObject* o = c->_gameObject;
    if (!o->_live || c->_destroying) return;
    // A copy of the shared token outlives the component, so it can still be asked after a hook has
    // deleted c.
    auto token = c->Token();
    if (!c->_awoken) {
        // Set before the hook, so a Wake triggered from inside Awake does not run it again.
        c->_awoken = true;
        GuardLazy([&] { c->Awake(); }, [&] { return Describe(c, "Awake"); });
        if (!token->alive) return;
    }
    // Awake may have disabled the component or deactivated its object, so the state is read afresh
    // here.
    if (c->_enabled && o->_live && !c->_live && !c->_destroying) {
        c->_live = true;
        GuardLazy([&] { c->OnEnable(); }, [&] { return Describe(c, "OnEnable"); });
        if (!token->alive) return;
        // Start waits for RunPendingStarts. The queued flag avoids a second entry when the
        // component is switched off and on before then.
        if (!c->_started && !c->_startQueued) {
            c->_startQueued = true;
            g_pendingStarts.emplace_back(c);
        }
    }
}

void Lifecycle::Disable(Component* c) {
    if (!c->_live) return;
    // Cleared first, so StartRoutine called from OnDisable is refused and nothing new runs after
    // StopAll.
    c->_live = false;
    RoutineScheduler::StopAll(c);
    GuardLazy([&] { c->OnDisable(); }, [&] { return Describe(c, "OnDisable"); });
}

// Works out whether the object should be live from its parent and its own flags, runs the hooks on
// a change, then does the same for the children. Call it after anything that alters the parent or
// the active flag.
void Lifecycle::Refresh(GameObject* o) {
    Transform* parent = o->_transform->_parent;
    bool parentLive = parent ? parent->gameObject()->_live : true;
    // Objects still held by a batch count as not live, which keeps them dormant until Activate.
    bool should = !o->_batch && !o->_destroying && parentLive && o->_activeSelf;
    auto token = o->Token();
    if (should != o->_live) {
        o->_live = should;
        for (auto& h : snapshot(o->_components)) {
            if (Component* c = h.Get()) should ? Wake(c) : Disable(c);
            // A hook may have destroyed this very object; nothing of it may be touched then.
            if (!token->alive) return;
        }
    }
    for (auto& h : childObjects(o->_transform)) {
        if (!token->alive) return;
        GameObject* child = h.Get();
        // A hook may have moved the child elsewhere; SetParent has then refreshed it under its new
        // parent.
        if (child && child->_transform->_parent == o->_transform) Refresh(child);
    }
}

// Marks the whole subtree at once, so child lists and lookups skip it immediately although hooks
// and freeing come later.
void Lifecycle::MarkForDestroy(GameObject* o) {
    o->_markedForDestroy = true;
    for (Transform* child : o->_transform->_children) MarkForDestroy(child->gameObject());
}

// Destroys a whole subtree before returning: flag everything, disable, run OnDestroy, detach, then
// free. Hooks run for parents before children, and no memory of the subtree is freed until the
// hooks are done.
void Lifecycle::DestroyNow(GameObject* root) {
    if (!root || root->_destroying) return;
    // Children already marked for a deferred destroy go now with the rest.
    struct Collect {
        static void all(GameObject* o, std::vector<GameObject*>& out) {
            out.push_back(o);
            for (Transform* child : o->_transform->_children) all(child->gameObject(), out);
        }
    };
    std::vector<GameObject*> subtree;
    Collect::all(root, subtree);
    for (GameObject* o : subtree) {
        // Flagged before the first hook, so a hook that destroys a member of this subtree returns
        // at the top of DestroyNow instead of freeing it twice.
        o->_destroying = true;
        o->_markedForDestroy = true;
    }
    // The structure is frozen now (SetParent refuses destroying objects), so the list stays valid.
    for (GameObject* o : subtree) {
        if (!o->_live) continue;
        o->_live = false;
        for (auto& h : snapshot(o->_components))
            if (Component* c = h.Get()) Disable(c);
    }
    for (GameObject* o : subtree) {
        for (auto& h : snapshot(o->_components)) {
            Component* c = h.Get();
            // A component that was never awoken gets no OnDestroy, keeping the two hooks paired.
            if (!c || !c->_awoken || c->_destroying) continue;
            c->_destroying = true;
            GuardLazy([&] { c->OnDestroy(); }, [&] { return Describe(c, "OnDestroy"); });
        }
    }
    // Detach the root, then free children before parents.
    Transform* t = root->_transform;
    // Done after the hooks, which can therefore still see the parent and the full path.
    if (t->_parent) std::erase(t->_parent->_children, t);
    else if (root->_scene) std::erase(root->_scene->_roots, root);
    t->_parent = nullptr;
    struct Free {
        static void tree(GameObject* o) {
            for (Transform* child : std::vector<Transform*>(o->_transform->_children)) tree(child->gameObject());
            for (Component* c : o->_components) {
                RoutineScheduler::StopAll(c);
                Unregister(c);
            }
            // Reverse order of adding. The Transform is added first by the constructor and so is
            // deleted last.
            for (auto it = o->_components.rbegin(); it != o->_components.rend(); ++it) delete *it;
            o->_components.clear();
            delete o;
        }
    };
    Free::tree(root);
}

// The single-component version: disable, OnDestroy, unregister, free. The object and its other
// components stay.
void Lifecycle::DestroyNow(Component* c) {
    if (!c || c->_destroying) return;
    if (dynamic_cast<Transform*>(c)) {
        Log::Error("a Transform cannot be destroyed; destroy its game object instead");
        return;
    }
    auto token = c->Token();
    c->_markedForDestroy = true;
    Disable(c);
    // OnDisable may have destroyed this component or its whole object, in which case the work is
    // already done or under way.
    if (!token->alive || c->_destroying) return;
    c->_destroying = true;
    if (c->_awoken) GuardLazy([&] { c->OnDestroy(); }, [&] { return Describe(c, "OnDestroy"); });
    if (!token->alive) return;
    RoutineScheduler::StopAll(c);
    Unregister(c);
    GameObject* o = c->_gameObject;
    if (!o->_destroying) {
        // Taken off the object's list before the delete, so the list holds no dangling pointer.
        std::erase(o->_components, c);
        delete c;
    }
    // While its object is going, the object frees it with the rest.
}

void Lifecycle::RunPendingStarts() {
    std::vector<Handle<Component>> pending;
    // Swapped out first, so components enabled by a Start below are queued for the next call, not
    // this one.
    pending.swap(g_pendingStarts);
    for (auto& h : pending) {
        Component* c = h.Get();
        if (!c) continue;
        c->_startQueued = false;
        if (c->_started || !c->_live) continue;  // queued again by its next OnEnable
        // Set before the hook: Start runs once in a component's life, however often it is enabled
        // later.
        c->_started = true;
        GuardLazy([&] { c->Start(); }, [&] { return Describe(c, "Start"); });
    }
}

// Runs Update or LateUpdate in the order components were added, skipping those not yet started or
// not live.
void Lifecycle::RunUpdates(bool late) {
    ++g_iterating;
    // Fixed at the start, so components added by a hook wait for the next step; the vector may
    // grow, which is why slots are read by index.
    const std::size_t count = g_registry.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = g_registry[i];
        if (!c || !c->_started || !c->_live) continue;
        if (late) GuardLazy([&] { c->LateUpdate(); }, [&] { return Describe(c, "LateUpdate"); });
        else GuardLazy([&] { c->Update(); }, [&] { return Describe(c, "Update"); });
    }
    --g_iterating;
}

void Lifecycle::RunDeferredDestroys() {
    // Destroys asked for by OnDestroy hooks are done in the same step; the bound stops a
    // component that re-creates and destroys objects forever.
    for (int round = 0; round < 64 && !g_destroyQueue.empty(); ++round) {
        std::vector<DestroyRequest> queue;
        // Requests made by hooks land in the fresh queue and are taken in the next round. What is
        // left after 64 rounds stays queued for the next call.
        queue.swap(g_destroyQueue);
        for (auto& request : queue) {
            // A handle that has gone empty, because the target went with its parent, is simply
            // passed over.
            if (Component* c = request.component.Get()) DestroyNow(c);
            if (GameObject* o = request.object.Get()) DestroyNow(o);
        }
    }
}

void Lifecycle::QueueDestroy(Component* c) {
    c->_markedForDestroy = true;
    g_destroyQueue.push_back({{}, Handle<Component>(c)});
}

// Scenes go first because their destroy hooks can still add to the queues that are cleared
// afterwards.
void Lifecycle::Reset() {
    Scene::DestroyAll();
    g_registry.clear();
    g_pendingStarts.clear();
    g_destroyQueue.clear();
}

// ---------------------------------------------------------------- Destroy

void Destroy(GameObject* object) {
    // A marked object is already queued itself or through an ancestor, so a second request adds
    // nothing.
    if (!object || object->IsMarkedForDestroy()) return;
    Lifecycle::MarkForDestroy(object);
    g_destroyQueue.push_back({Handle<GameObject>(object), {}});
}

void Destroy(Component* component) {
    if (!component || component->IsMarkedForDestroy()) return;
    if (dynamic_cast<Transform*>(component)) {
        Log::Error("a Transform cannot be destroyed; destroy its game object instead");
        return;
    }
    Lifecycle::QueueDestroy(component);
}

// Hooks run and the memory is freed before this returns, so the caller's pointer must not be used
// afterwards.
void DestroyImmediate(GameObject* object) { Lifecycle::DestroyNow(object); }
void DestroyImmediate(Component* component) { Lifecycle::DestroyNow(component); }

// ---------------------------------------------------------------- Component

Component::~Component() = default;

Transform* Component::transform() const { return _gameObject->transform(); }
const std::string& Component::name() const { return _gameObject->name(); }
// typeid on the dereferenced object yields the most derived type, not Component.
std::string Component::TypeName() const { return DemangledName(typeid(*this).name()); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // On an inactive object Wake returns without effect; the stored flag is applied when the
    // object next becomes live.
    if (enabled) Lifecycle::Wake(this);
    else Lifecycle::Disable(this);
}

// Returns 0 when the routine is refused: empty, already finished, or on a component that is not
// live. Disable stops routines, so one started on an inactive component would escape that.
RoutineId Component::StartRoutine(Routine routine) {
    if (!routine.Valid() || routine.Done()) {
        Log::Error("StartRoutine: empty routine on " + TypeName() + " of '" + name() + "'");
        return 0;
    }
    if (!_live) {
        Log::Error("StartRoutine: " + TypeName() + " of '" + name() + "' is inactive; the routine was not started");
        return 0;
    }
    return RoutineScheduler::Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) { RoutineScheduler::Stop(id); }
void Component::StopAllRoutines() { RoutineScheduler::StopAll(this); }

// ---------------------------------------------------------------- GameObject

GameObject::GameObject(std::string name, Scene* scene) : _name(std::move(name)), _scene(scene) {
    ++g_liveObjects;
    // The Transform comes with the object and bypasses AddComponent. It is not put in the
    // registry, so it gets no updates, and it is marked awoken so that Wake skips its Awake.
    _transform = new Transform();
    _transform->_gameObject = this;
    _transform->_awoken = true;
    _components.push_back(_transform);
}

GameObject::~GameObject() { --g_liveObjects; }

int GameObject::LiveCount() { return g_liveObjects; }

namespace {
// The parent's scene, else the active one, else a new "Untitled", which Scene::Create makes active
// because there was none.
Scene* targetScene(Transform* parent) {
    if (parent) return parent->gameObject()->scene();
    Scene* scene = Scene::Active();
    return scene ? scene : Scene::Create("Untitled");
}
}  // namespace

GameObject* GameObject::Create(std::string name, Transform* parent) {
    // A parent being destroyed cannot take children; the object becomes a root instead of failing.
    if (parent && parent->gameObject()->_destroying) parent = nullptr;
    Scene* scene = targetScene(parent);
    auto* o = new GameObject(std::move(name), scene);
    if (parent) {
        o->_transform->_parent = parent;
        parent->_children.push_back(o->_transform);
    } else {
        scene->_roots.push_back(o);
    }
    // Done after linking, since the result depends on the parent. AddComponent wakes later
    // components itself.
    Lifecycle::Refresh(o);
    return o;
}

GameObject* GameObject::Create(std::string name, Scene& scene) {
    auto* o = new GameObject(std::move(name), &scene);
    scene._roots.push_back(o);
    Lifecycle::Refresh(o);
    return o;
}

// Looks at the active flags alone. An object waiting in a batch can be active here and still not
// be live.
bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->ParentObject())
        if (!o->_activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    // Children are refreshed too, but one whose own flag is off stays off.
    if (!_destroying) Lifecycle::Refresh(this);
}

GameObject* GameObject::ParentObject() const {
    return _transform->_parent ? _transform->_parent->gameObject() : nullptr;
}

// The object takes ownership; the returned pointer is for use, not for deleting. On a live object
// Awake and OnEnable run before this returns, otherwise they wait until it becomes live.
Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    Component* c = component.release();
    c->_gameObject = this;
    _components.push_back(c);
    Lifecycle::Register(c);
    if (_live && !_destroying) Lifecycle::Wake(c);
    return c;
}

// ---------------------------------------------------------------- Transform

std::vector<Transform*> Transform::Children() const {
    // Returns a copy without the marked children, so the caller may reparent while looping over
    // it.
    std::vector<Transform*> out;
    out.reserve(_children.size());
    for (Transform* c : _children)
        if (!c->gameObject()->IsMarkedForDestroy()) out.push_back(c);
    return out;
}

int Transform::childCount() const {
    int n = 0;
    for (Transform* c : _children)
        if (!c->gameObject()->IsMarkedForDestroy()) ++n;
    return n;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0) return nullptr;
    for (Transform* c : _children) {
        if (c->gameObject()->IsMarkedForDestroy()) continue;
        // Counts unmarked children alone: in [A, marked B, C], index 1 is C.
        if (index-- == 0) return c;
    }
    return nullptr;
}

// Counts unmarked entries before this one, among the parent's children or, for a root, the scene's
// roots, to match GetChild and SetSiblingIndex.
int Transform::GetSiblingIndex() const {
    int index = 0;
    if (_parent) {
        for (Transform* t : _parent->_children) {
            if (t == this) return index;
            if (!t->gameObject()->IsMarkedForDestroy()) ++index;
        }
    } else if (Scene* scene = gameObject()->scene()) {
        for (GameObject* o : scene->_roots) {
            if (o == gameObject()) return index;
            if (!o->IsMarkedForDestroy()) ++index;
        }
    }
    return index;
}

namespace {
// Moves `item` so that it stands before the index-th unmarked entry (or last).
template <class T, class Marked>
void moveTo(std::vector<T*>& list, T* item, int index, Marked marked) {
    // Removed first, so the index refers to the list without the item: A moved to 1 in [A, B, C]
    // leaves [B, C] and then gives [B, A, C].
    std::erase(list, item);
    // Kept when the index lies past the last unmarked entry, which puts the item at the end.
    std::size_t pos = list.size();
    int seen = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (marked(list[i])) continue;
        if (seen++ == index) {
            pos = i;
            break;
        }
    }
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(pos), item);
}
}  // namespace

void Transform::SetSiblingIndex(int index) {
    if (index < 0) index = 0;
    if (_parent) {
        moveTo(_parent->_children, this, index, [](Transform* t) { return t->gameObject()->IsMarkedForDestroy(); });
    } else if (Scene* scene = gameObject()->scene()) {
        moveTo(scene->_roots, gameObject(), index, [](GameObject* o) { return o->IsMarkedForDestroy(); });
    }
}

// An index far beyond the length of the list falls through to the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->_parent) t = t->_parent;
    return const_cast<Transform*>(t);
}

// Descends one level per segment, so "Arm/Hand" looks for a child Arm and then its child Hand. The
// first match at a level is taken without trying a later namesake.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->_children)
            if (!child->gameObject()->IsMarkedForDestroy() && child->gameObject()->name() == segment) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path has moved nowhere and finds nothing, not this transform itself.
    return current == this ? nullptr : const_cast<Transform*>(current);
}

// A transform counts as inside itself, so SetParent also refuses an object as its own parent. A
// null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == ancestor) return true;
    return false;
}

// Moves the object with its subtree under a new parent, or to the scene's roots for null. A
// refused move logs an error and changes nothing.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GameObject* o = gameObject();
    if (parent == _parent) return;
    if (o->_destroying || (parent && parent->gameObject()->_destroying)) {
        Log::Error("SetParent: '" + o->name() + "' or its new parent is being destroyed");
        return;
    }
    // Such a link would form a cycle, and the walks up to the root would not end.
    if (parent && parent->IsChildOf(this)) {
        Log::Error("SetParent: '" + parent->gameObject()->name() + "' is inside '" + o->name() + "'");
        return;
    }
    // Read before relinking, because these values are computed through the old parent.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();

    if (_parent) std::erase(_parent->_children, this);
    else if (o->_scene) std::erase(o->_scene->_roots, o);
    _parent = parent;
    Scene* scene = parent ? parent->gameObject()->_scene : o->_scene;
    if (parent) parent->_children.push_back(this);
    else scene->_roots.push_back(o);
    if (scene != o->_scene) {
        struct Move {
            // The scene pointer is stored in the objects themselves, so the descendants have to be
            // updated as well.
            static void tree(Transform* t, Scene* s) {
                t->gameObject()->_scene = s;
                for (Transform* c : t->_children) tree(c, s);
            }
        };
        Move::tree(this, scene);
    }

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vector3 parentScale = parent ? parent->lossyScale() : Vector3::One();
        // World scale 2 under a parent of scale 4 becomes local 0.5. A parent scale of 0 cannot be
        // undone, so the world value is kept.
        auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
        _localScale = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                       divide(worldScale.z, parentScale.z)};
    }
    // Last, so that hooks see the final parent, scene and placement.
    Lifecycle::Refresh(o);
}

Matrix4 Transform::localToWorldMatrix() const {
    Matrix4 local = Matrix4::TRS(_localPosition, _localRotation, _localScale);
    // Parent on the left, so the local transform is applied first. Nothing is cached; the cost
    // grows with depth.
    return _parent ? _parent->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const {
    // The local position is expressed in the parent's space, so the parent's matrix is used, not
    // this one's.
    return _parent ? _parent->localToWorldMatrix().MultiplyPoint(_localPosition) : _localPosition;
}

Quaternion Transform::rotation() const {
    return _parent ? (_parent->rotation() * _localRotation).Normalized() : _localRotation;
}

Vector3 Transform::lossyScale() const {
    // A product per axis that ignores rotation between levels; it is approximate below a rotated
    // parent with uneven scale.
    return _parent ? Vector3::Scale(_parent->lossyScale(), _localScale) : _localScale;
}

void Transform::SetPosition(Vector3 p) { _localPosition = _parent ? _parent->InverseTransformPoint(p) : p; }

void Transform::SetRotation(Quaternion q) {
    q = q.Normalized();
    // Removes the parent's turn from the left: world yaw 120 under a parent at yaw 90 leaves local
    // yaw 30.
    _localRotation = _parent ? (Quaternion::Inverse(_parent->rotation()) * q).Normalized() : q;
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    Vector3 direction = worldPoint - position();
    // Standing on the target leaves no direction to face, so the rotation is kept. Both sides are
    // squared to save a root.
    if (direction.SqrMagnitude() < Mathf::Epsilon * Mathf::Epsilon) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::Translate(Vector3 delta, bool relativeToSelf) {
    // Relative movement is turned but not scaled: at yaw 90 a delta along +Z moves the object
    // along +X.
    SetPosition(position() + (relativeToSelf ? rotation() * delta : delta));
}

void Transform::Rotate(Vector3 eulerDegrees, bool relativeToSelf) {
    Quaternion q = Quaternion::Euler(eulerDegrees);
    // On the right, q turns about the object's own axes; on the left, as below, about the world's.
    if (relativeToSelf) _localRotation = (_localRotation * q).Normalized();
    else SetRotation(q * rotation());
}

// ---------------------------------------------------------------- Scene

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (GameObject* o : _roots)
        if (!o->IsMarkedForDestroy()) out.push_back(o);
    return out;
}

int Scene::rootCount() const { return static_cast<int>(GetRootGameObjects().size()); }

Scene* Scene::Create(std::string name) {
    auto* scene = new Scene(std::move(name));
    g_scenes.push_back(scene);
    if (!g_activeScene) g_activeScene = scene;
    return scene;
}

void Scene::Destroy(Scene* scene) {
    // The pointer is just looked up, not followed, so null or a scene already destroyed is
    // ignored.
    if (!scene || std::find(g_scenes.begin(), g_scenes.end(), scene) == g_scenes.end()) return;
    // Hooks may create objects in the scene while it goes; those go too.
    for (int round = 0; round < 64 && !scene->_roots.empty(); ++round)
        for (GameObject* root : std::vector<GameObject*>(scene->_roots)) Lifecycle::DestroyNow(root);
    // One final pass over what the rounds left, so the function ends even when hooks keep creating
    // objects.
    for (GameObject* straggler : std::vector<GameObject*>(scene->_roots)) {
        straggler->_activeSelf = false;
        Lifecycle::DestroyNow(straggler);
    }
    std::erase(g_scenes, scene);
    // The active scene falls back to the oldest one remaining.
    if (g_activeScene == scene) g_activeScene = g_scenes.empty() ? nullptr : g_scenes.front();
    delete scene;
}

const std::vector<Scene*>& Scene::All() { return g_scenes; }

Scene* Scene::Find(std::string_view name) {
    for (Scene* s : g_scenes)
        if (s->_name == name) return s;
    return nullptr;
}

Scene* Scene::Active() { return g_activeScene; }

void Scene::SetActive(Scene* scene) {
    // Null and unlisted scenes are ignored, leaving the current choice in place.
    if (scene && std::find(g_scenes.begin(), g_scenes.end(), scene) != g_scenes.end()) g_activeScene = scene;
}

// Takes scenes from the back, newest first, and goes on until scenes created by hooks are gone
// too.
void Scene::DestroyAll() {
    while (!g_scenes.empty()) Destroy(g_scenes.back());
    g_activeScene = nullptr;
}

// ---------------------------------------------------------------- ObjectBatch

ObjectBatch::~ObjectBatch() {
    if (!_done) Discard();
}

GameObject* ObjectBatch::Create(std::string name, Scene& scene, Transform* parent) {
    if (parent && parent->gameObject()->_destroying) parent = nullptr;
    Scene* target = parent ? parent->gameObject()->_scene : &scene;
    auto* o = new GameObject(std::move(name), target);
    // This mark makes Lifecycle::Refresh treat the object as not live, and AddComponent then holds
    // back its hooks.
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
    _done = true;
    // Creation (file) order, except that a parent always wakes before its children.
    struct Wake {
        static void run(GameObject* o, const ObjectBatch* batch) {
            if (o->_batch != batch) return;
            GameObject* parent = o->ParentObject();
            // Needed when a child was created first and later moved under another object of the
            // batch.
            if (parent && parent->_batch == batch) run(parent, batch);
            o->_batch = nullptr;
            // Clearing the mark and going live are separate: an inactive object leaves the batch
            // without hooks and wakes through SetActive later.
            bool should = !o->_destroying && o->_activeSelf && (parent ? parent->_live : true);
            if (!should || o->_live) return;
            o->_live = true;
            auto token = o->Token();
            for (auto& h : snapshot(o->_components)) {
                if (Component* c = h.Get()) Lifecycle::Wake(c);
                // A hook destroyed or deactivated the object, so its remaining components are not
                // woken now.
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
        if (parent && parent->_batch == this) continue;
        Lifecycle::DestroyNow(o);
    }
    // A repeated call then finds nothing to destroy.
    _objects.clear();
}

}  // namespace Engine
