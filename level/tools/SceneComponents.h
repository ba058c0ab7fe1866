#pragma once
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace Game::Level::Tools {

// Every component of type T in the scene, inactive objects included, root by root.
template <class T>
std::vector<T*> AllOf(const Engine::Scene& scene) {
    std::vector<T*> found;
    for (Engine::GameObject* root : scene.GetRootGameObjects())
        for (T* c : root->GetComponentsInChildren<T>(true)) found.push_back(c);
    return found;
}

}  // namespace Game::Level::Tools
