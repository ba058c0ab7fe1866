/*
 * Owns the scenes through one global list and tracks which of them is active. Create adds to the
 * list and Destroy empties, unlists and deletes, so a Scene pointer is good only until its
 * Destroy. The active scene is null only while the list is empty.
 */
#include "engine/Scene.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/detail/Lifecycle.h"

namespace Engine {
namespace {
std::vector<Scene*> g_scenes;
Scene* g_activeScene = nullptr;
}  // namespace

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
    // The list search comes before any access through the pointer, so a scene that is not listed
    // is ignored.
    if (!scene || std::find(g_scenes.begin(), g_scenes.end(), scene) == g_scenes.end()) return;
    // Hooks may create objects in the scene while it goes; those go too.
    for (int round = 0; round < 64 && !scene->_roots.empty(); ++round)
        for (GameObject* root : std::vector<GameObject*>(scene->_roots)) Lifecycle::DestroyNow(root);
    // Reached with roots left only when hooks kept adding objects for all 64 rounds. The loop
    // walks a copy because the list changes as roots go.
    for (GameObject* straggler : std::vector<GameObject*>(scene->_roots)) {
        straggler->_activeSelf = false;
        Lifecycle::DestroyNow(straggler);
    }
    std::erase(g_scenes, scene);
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
    // Null or an unlisted scene leaves the active one as it was.
    if (scene && std::find(g_scenes.begin(), g_scenes.end(), scene) != g_scenes.end()) g_activeScene = scene;
}

void Scene::DestroyAll() {
    while (!g_scenes.empty()) Destroy(g_scenes.back());
    g_activeScene = nullptr;
}

}  // namespace Engine
