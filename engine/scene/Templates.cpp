/*
 * Makes new objects from template files or from live object trees. Both forms of Instantiate pick
 * a target scene, build the whole tree into an ObjectBatch, place its root and activate the batch
 * last. Parsed templates are kept by key as shared read-only documents, so further copies need no
 * file access until the cache is cleared.
 */
#include "engine/scene/Templates.h"

#include <map>
#include <mutex>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/scene/SceneBuilder.h"

namespace Engine {
namespace {

// The transparent comparison lets `find` take a string_view without building a string.
std::map<std::string, std::shared_ptr<const SceneDocument>, std::less<>>& cache() {
    static std::map<std::string, std::shared_ptr<const SceneDocument>, std::less<>> c;
    return c;
}

// With neither a parent nor an active scene, a new scene is made active, so later copies without a
// parent land there too.
Scene* targetScene(Transform* parent) {
    if (parent != nullptr) return parent->gameObject()->scene();
    if (Scene* active = Scene::Active()) return active;
    Scene* scene = Scene::Create("Untitled");
    scene->SetLoaded(true);
    Scene::SetActive(scene);
    return scene;
}

void place(GameObject* root, std::optional<Vector3> position, std::optional<Quaternion> rotation) {
    if (position) root->transform()->SetPosition(*position);
    if (rotation) root->transform()->SetRotation(*rotation);
}

}  // namespace

std::shared_ptr<const SceneDocument> Templates::Load(std::string_view key) {
    std::string file = "Resources/" + std::string(key) + ".json";
    if (!Resources::IsSafeKey(key))
        throw SceneLoadError(file, "", "", "refused template key: it must be a relative path inside the data root");
    auto& c = cache();
    if (auto it = c.find(key); it != c.end()) return it->second;
    std::filesystem::path path = Resources::Root() / "Resources" / (std::string(key) + ".json");
    // With the error code, a file system failure does not throw its own exception type but counts
    // as a missing file.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) throw SceneLoadError(file, "", "", "the template file does not exist");
    auto doc = std::make_shared<SceneDocument>(SceneDocument::Load(path, file));
    std::size_t roots = 0;
    // Entries without a parent are roots. Instantiate relies on there being exactly one when it
    // takes the front of the built roots.
    for (const ObjectEntry& o : doc->objects) roots += o.parent ? 0 : 1;
    if (roots != 1)
        throw SceneLoadError(file, "", "", "a template holds exactly one root object, this one " + std::to_string(roots));
    // Cached only after the checks, so a bad file is read again on the next request.
    c.emplace(std::string(key), doc);
    return doc;
}

// Copies in progress are unaffected: they share ownership of their document.
void Templates::ClearCache() { cache().clear(); }

GameObject* Instantiate(const TemplateRef& objectTemplate, Transform* parent, std::optional<Vector3> position,
                        std::optional<Quaternion> rotation) {
    if (objectTemplate.Empty()) {
        Log::Error("Instantiate: the template reference is empty");
        return nullptr;
    }
    try {
        auto doc = Templates::Load(objectTemplate.key);
        Scene* scene = targetScene(parent);
        ObjectBatch batch;
        auto result = SceneBuilder::Build(*doc, batch, *scene, parent);
        // Placed before activation, so woken code already sees the final position and rotation.
        place(result.roots.front(), position, rotation);
        batch.Activate();
        // Only SceneLoadError is turned into a log line and nullptr; other exceptions reach the
        // caller.
        return result.roots.front();
    } catch (const SceneLoadError& e) {
        Log::Error(std::string("Instantiate failed: ") + e.what());
        return nullptr;
    }
}

GameObject* Instantiate(const GameObject& original, Transform* parent, std::optional<Vector3> position,
                        std::optional<Quaternion> rotation) {
    Scene* scene = targetScene(parent);
    ObjectBatch batch;
    GameObject* root = SceneBuilder::Copy(original, batch, *scene, parent);
    place(root, position, rotation);
    batch.Activate();
    return root;
}

}  // namespace Engine
