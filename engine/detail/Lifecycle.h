#pragma once
// Engine-internal: the lifecycle machinery shared by the object model and the frame loop.
#include <array>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace Engine {

struct Lifecycle {
    // Awake when it never woke, then OnEnable when it should be running and is not.
    static void Wake(Component* c);
    // OnDisable when running (its routines end).
    static void Disable(Component* c);
    // Brings the subtree's running state in line with the active flags.
    static void Refresh(GameObject* root);
    static void DestroyNow(GameObject* object);
    static void DestroyNow(Component* component);
    static void MarkForDestroy(GameObject* object);
    static void QueueDestroy(Component* component);

    static std::string Describe(const Component* c, const char* hook);

    // Frame steps.
    static void RunPendingStarts();
    static void RunUpdates(bool late);
    static void RunDeferredDestroys();
    static void Compact();
    static void Reset();

    static void Register(Component* c);
    static void Unregister(Component* c);
    // Brings the component's update-list entries in line with its started and live flags.
    static void SyncRuns(Component* c);
};

// Handles to the components as they are now, so hooks may add or remove components meanwhile.
// Objects have a few components: those are held in place, without a heap block per object
// (loads and unloads take several snapshots of every object).
class ComponentSnapshot {
public:
    explicit ComponentSnapshot(const std::vector<Component*>& components) : _size(components.size()) {
        if (_size > kInline) {
            _heap.reserve(_size);
            for (Component* c : components) _heap.emplace_back(c);
        } else {
            for (std::size_t i = 0; i < _size; ++i) _inline[i] = Handle<Component>(components[i]);
        }
    }
    Handle<Component>* begin() { return _size > kInline ? _heap.data() : _inline.data(); }
    Handle<Component>* end() { return begin() + _size; }

private:
    static constexpr std::size_t kInline = 4;
    std::size_t _size;
    std::array<Handle<Component>, kInline> _inline;
    std::vector<Handle<Component>> _heap;
};

inline ComponentSnapshot SnapshotComponents(const std::vector<Component*>& components) {
    return ComponentSnapshot(components);
}

}  // namespace Engine
