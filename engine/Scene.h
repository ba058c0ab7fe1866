#pragma once
// A scene: a name, its ordered root objects, and whether it is loaded. The scene list and
// the active scene live here; loading scene files is done on top of this.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Handle.h"
#include "engine/Object.h"

namespace Engine {

class GameObject;
class Transform;

class Scene final : public Object {
public:
    const std::string& name() const { return _name; }
    bool isLoaded() const { return _isLoaded; }
    void SetLoaded(bool loaded) { _isLoaded = loaded; }
    // Roots in order, without those marked for destruction.
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const;

    // --- The scene list ---
    // A new, empty scene (not yet loaded) at the end of the list.
    static Scene* Create(std::string name);
    // Destroys every object of the scene at once (OnDisable, OnDestroy) and removes it from
    // the list. The active scene moves to the first remaining one.
    static void Destroy(Scene* scene);
    static const std::vector<Scene*>& All();
    static Scene* Find(std::string_view name);  // first with this name
    // Where code-created objects go. Creating an object with no scene at all makes one
    // named "Untitled".
    static Scene* Active();
    static void SetActive(Scene* scene);
    // Destroys every scene and object (tests, shutdown).
    static void DestroyAll();

private:
    friend class GameObject;
    friend class Transform;
    friend struct Lifecycle;
    friend class ObjectBatch;

    explicit Scene(std::string name) : _name(std::move(name)) {}

    std::string _name;
    bool _isLoaded = false;
    std::vector<GameObject*> _roots;  // all, including those marked for destruction
};

// Objects created together (a whole scene, or a copy of a template). They stay dormant
// (no hooks run) while the batch is filled; Activate() then wakes them all in creation
// order, parents before children: Awake, then OnEnable for active ones, object by object,
// before any of them starts. Inactive objects wake on their first activation.
// A batch dropped without Activate() destroys its objects silently (a failed load leaves
// nothing behind).
class ObjectBatch {
public:
    ObjectBatch() = default;
    ObjectBatch(const ObjectBatch&) = delete;
    ObjectBatch& operator=(const ObjectBatch&) = delete;
    ~ObjectBatch();

    // A dormant object under `parent` (its scene), else at the root of `scene`.
    GameObject* Create(std::string name, Scene& scene, Transform* parent = nullptr);
    // Only those still alive, in creation order.
    std::vector<GameObject*> Objects() const;
    void Activate();
    void Discard();

private:
    std::vector<Handle<GameObject>> _objects;
    bool _done = false;
};

}  // namespace Engine
