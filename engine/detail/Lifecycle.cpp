// The lifecycle: hooks in order, the update registry, deferred and immediate destroys.
#include "engine/detail/Lifecycle.h"

#include <algorithm>

#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/detail/RoutineScheduler.h"

namespace Engine {
namespace {

// The components whose type overrides Update (or LateUpdate), in the order they were added,
// each with whether it runs now (started and live), so the loop skips the others without
// touching them. Slots of destroyed components are emptied and squeezed out after the
// frame, so a step can iterate by index.
struct UpdateEntry {
    Component* component = nullptr;
    bool runs = false;
};
struct UpdateList {
    std::vector<UpdateEntry> entries;
    bool holes = false;

    void Add(Component* c, int& index) {
        index = static_cast<int>(entries.size());
        entries.push_back({c, false});
    }
    void Remove(int& index) {
        if (index < 0) return;
        entries[static_cast<std::size_t>(index)] = {};
        index = -1;
        holes = true;
    }
    void Set(int index, bool runs) {
        if (index >= 0) entries[static_cast<std::size_t>(index)].runs = runs;
    }
    template <class IndexOf>
    void Compact(IndexOf indexOf) {
        if (!holes) return;
        std::size_t out = 0;
        for (const UpdateEntry& e : entries) {
            if (!e.component) continue;
            indexOf(e.component) = static_cast<int>(out);
            entries[out++] = e;
        }
        entries.resize(out);
        holes = false;
    }
    void Clear() {
        entries.clear();
        holes = false;
    }
};
UpdateList g_updates;
UpdateList g_lateUpdates;
int g_iterating = 0;
std::vector<Handle<Component>> g_pendingStarts;
struct DestroyRequest {
    Handle<GameObject> object;
    Handle<Component> component;
};
std::vector<DestroyRequest> g_destroyQueue;

std::vector<Handle<GameObject>> childObjects(const Transform* t) {
    std::vector<Handle<GameObject>> out;
    for (Transform* child : t->Children()) out.emplace_back(child->gameObject());
    return out;
}

std::string objectPath(const GameObject* o) {
    std::string path = o->name();
    for (Transform* p = o->transform()->parent(); p; p = p->parent()) path = p->gameObject()->name() + "/" + path;
    return path;
}

}  // namespace

std::string Lifecycle::Describe(const Component* c, const char* hook) {
    return c->TypeName() + "." + hook + " on '" + objectPath(c->gameObject()) + "'";
}

void Lifecycle::Register(Component* c) {
    if (c->_frameHooks & HookUpdate) g_updates.Add(c, c->_updateIndex);
    if (c->_frameHooks & HookLateUpdate) g_lateUpdates.Add(c, c->_lateUpdateIndex);
    SyncRuns(c);
}

void Lifecycle::Unregister(Component* c) {
    g_updates.Remove(c->_updateIndex);
    g_lateUpdates.Remove(c->_lateUpdateIndex);
}

void Lifecycle::SyncRuns(Component* c) {
    const bool runs = c->_started && c->_live;
    g_updates.Set(c->_updateIndex, runs);
    g_lateUpdates.Set(c->_lateUpdateIndex, runs);
}

void Lifecycle::Compact() {
    if (g_iterating > 0) return;
    g_updates.Compact([](Component* c) -> int& { return c->_updateIndex; });
    g_lateUpdates.Compact([](Component* c) -> int& { return c->_lateUpdateIndex; });
}

void Lifecycle::Wake(Component* c) {
    GameObject* o = c->_gameObject;
    if (!o->_live || c->_destroying) return;
    auto token = c->Token();
    if (!c->_awoken) {
        c->_awoken = true;
        GuardLazy([&] { c->Awake(); }, [&] { return Describe(c, "Awake"); });
        if (!token->alive) return;
    }
    if (c->_enabled && o->_live && !c->_live && !c->_destroying) {
        c->_live = true;
        SyncRuns(c);
        GuardLazy([&] { c->OnEnable(); }, [&] { return Describe(c, "OnEnable"); });
        if (!token->alive) return;
        if (!c->_started && !c->_startQueued) {
            c->_startQueued = true;
            g_pendingStarts.emplace_back(c);
        }
    }
}

void Lifecycle::Disable(Component* c) {
    if (!c->_live) return;
    c->_live = false;
    SyncRuns(c);
    RoutineScheduler::StopAll(c);
    GuardLazy([&] { c->OnDisable(); }, [&] { return Describe(c, "OnDisable"); });
}

void Lifecycle::Refresh(GameObject* o) {
    Transform* parent = o->_transform->_parent;
    bool parentLive = parent ? parent->gameObject()->_live : true;
    bool should = !o->_batch && !o->_destroying && parentLive && o->_activeSelf;
    auto token = o->Token();
    if (should != o->_live) {
        o->_live = should;
        for (auto& h : SnapshotComponents(o->_components)) {
            if (Component* c = h.Get()) should ? Wake(c) : Disable(c);
            if (!token->alive) return;
        }
    }
    for (auto& h : childObjects(o->_transform)) {
        if (!token->alive) return;
        GameObject* child = h.Get();
        if (child && child->_transform->_parent == o->_transform) Refresh(child);
    }
}

void Lifecycle::MarkForDestroy(GameObject* o) {
    o->_markedForDestroy = true;
    for (Transform* child : o->_transform->_children) MarkForDestroy(child->gameObject());
}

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
        o->_destroying = true;
        o->_markedForDestroy = true;
    }
    // The structure is frozen now (SetParent refuses destroying objects), so the list stays valid.
    for (GameObject* o : subtree) {
        if (!o->_live) continue;
        o->_live = false;
        for (auto& h : SnapshotComponents(o->_components))
            if (Component* c = h.Get()) Disable(c);
    }
    for (GameObject* o : subtree) {
        for (auto& h : SnapshotComponents(o->_components)) {
            Component* c = h.Get();
            if (!c || !c->_awoken || c->_destroying) continue;
            c->_destroying = true;
            GuardLazy([&] { c->OnDestroy(); }, [&] { return Describe(c, "OnDestroy"); });
        }
    }
    // Detach the root, then free children before parents.
    Transform* t = root->_transform;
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
            for (auto it = o->_components.rbegin(); it != o->_components.rend(); ++it) delete *it;
            o->_components.clear();
            delete o;
        }
    };
    Free::tree(root);
}

void Lifecycle::DestroyNow(Component* c) {
    if (!c || c->_destroying) return;
    if (dynamic_cast<Transform*>(c)) {
        Log::Error("a Transform cannot be destroyed; destroy its game object instead");
        return;
    }
    auto token = c->Token();
    c->_markedForDestroy = true;
    Disable(c);
    if (!token->alive || c->_destroying) return;
    c->_destroying = true;
    if (c->_awoken) GuardLazy([&] { c->OnDestroy(); }, [&] { return Describe(c, "OnDestroy"); });
    if (!token->alive) return;
    RoutineScheduler::StopAll(c);
    Unregister(c);
    GameObject* o = c->_gameObject;
    if (!o->_destroying) {
        std::erase(o->_components, c);
        delete c;
    }
    // While its object is going, the object frees it with the rest.
}

void Lifecycle::RunPendingStarts() {
    std::vector<Handle<Component>> pending;
    pending.swap(g_pendingStarts);
    for (auto& h : pending) {
        Component* c = h.Get();
        if (!c) continue;
        c->_startQueued = false;
        if (c->_started || !c->_live) continue;  // queued again by its next OnEnable
        c->_started = true;
        SyncRuns(c);
        GuardLazy([&] { c->Start(); }, [&] { return Describe(c, "Start"); });
    }
}

constexpr std::size_t kPrefetchAhead = 8;

void Lifecycle::RunUpdates(bool late) {
    const UpdateList& list = late ? g_lateUpdates : g_updates;
    ++g_iterating;
    // Components added meanwhile wait for the next frame (they have not started yet); the
    // list may grow, so each entry is read afresh.
    const std::size_t count = list.entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The next components' first lines are fetched while this one runs: the call needs
        // each one's type table, and they do not lie where a hardware prefetcher would look.
        if (i + kPrefetchAhead < count) __builtin_prefetch(list.entries[i + kPrefetchAhead].component);
        const UpdateEntry entry = list.entries[i];
        if (!entry.runs) continue;
        Component* c = entry.component;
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
        queue.swap(g_destroyQueue);
        for (auto& request : queue) {
            if (Component* c = request.component.Get()) DestroyNow(c);
            if (GameObject* o = request.object.Get()) DestroyNow(o);
        }
    }
}

void Lifecycle::QueueDestroy(Component* c) {
    c->_markedForDestroy = true;
    g_destroyQueue.push_back({{}, Handle<Component>(c)});
}

void Lifecycle::Reset() {
    Scene::DestroyAll();
    g_updates.Clear();
    g_lateUpdates.Clear();
    g_pendingStarts.clear();
    g_destroyQueue.clear();
}

void Destroy(GameObject* object) {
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

void DestroyImmediate(GameObject* object) { Lifecycle::DestroyNow(object); }
void DestroyImmediate(Component* component) { Lifecycle::DestroyNow(component); }

}  // namespace Engine
