#pragma once
// Loading scene files additively and unloading them. Keys go through the data root
// ("MainScene", "Levels/<name>"); a scene is named after the key's last segment. Asynchronous
// loads and unloads finish on a later frame, in the frame's scene-completion phase, and raise
// sceneLoaded / sceneUnloaded there. The first scene loaded becomes the active scene.
#include <string>
#include <string_view>
#include <vector>

#include "engine/AsyncOperation.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace Engine {

class SceneManager {
public:
    // Created and woken at once (Start comes with the next frame); nullptr when the key is
    // refused, the file is missing or bad (nothing of it is created). The reason is logged,
    // or given to `error` instead when that is set.
    static Scene* LoadScene(std::string_view key, std::string* error = nullptr);
    // Progress 0 -> 0.5 (file read and checked, on the next frame) -> done (scene created and
    // woken, sceneLoaded raised, a frame later). A failed load completes without a scene and
    // with its error set (logged unless the requester took the report over).
    static AsyncOperationPtr LoadSceneAsync(std::string_view key);
    // On a later frame every object gets OnDisable and OnDestroy, sceneUnloaded is raised
    // and the scene leaves the list. nullptr (logged) when the scene is not loaded.
    static AsyncOperationPtr UnloadSceneAsync(Scene* scene);
    static AsyncOperationPtr UnloadSceneAsync(std::string_view name);

    static Scene* GetActiveScene();
    // Only a loaded scene can become active; false otherwise.
    static bool SetActiveScene(Scene* scene);
    // A loaded scene by name (or by the key it was loaded with); nullptr when none.
    static Scene* GetSceneByName(std::string_view name);
    static std::vector<Scene*> LoadedScenes();
    static int sceneCount() { return static_cast<int>(LoadedScenes().size()); }
    // The key a scene was loaded with ("" for scenes made by code).
    static std::string KeyOf(const Scene* scene);

    static Event<Scene*> sceneLoaded;
    static Event<Scene*> sceneUnloaded;

    // Components of type T (or a subclass) in the loaded scenes, scene by scene, depth first.
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> found;
        for (Scene* scene : LoadedScenes())
            for (GameObject* root : scene->GetRootGameObjects()) {
                auto part = root->GetComponentsInChildren<T>(includeInactive);
                found.insert(found.end(), part.begin(), part.end());
            }
        return found;
    }
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        for (Scene* scene : LoadedScenes())
            for (GameObject* root : scene->GetRootGameObjects())
                if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    // Drops pending operations, listeners and the template cache (tests; call after
    // Runtime::Reset, which destroys the scenes themselves).
    static void Reset();
};

}  // namespace Engine
