#pragma once
// Engine-internal: the lifecycle machinery shared by the object model and the frame loop.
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
inline std::vector<Handle<Component>> SnapshotComponents(const std::vector<Component*>& components) {
    std::vector<Handle<Component>> out;
    out.reserve(components.size());
    for (Component* c : components) out.emplace_back(c);
    return out;
}

}  // namespace Engine
