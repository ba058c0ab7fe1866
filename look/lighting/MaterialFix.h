#pragma once
// Re-binds the materials of a freshly loaded scene or spawned object to the shaders of the same
// name, the application's own shader list first.
#include <string>
#include <string_view>

#include "engine/scene/AssetRef.h"

namespace Engine {
class Scene;
class Transform;
}  // namespace Engine

namespace Utils {

class MaterialFix {
public:
    static void FixSceneMaterials(Engine::Scene& scene);
    static void FixMaterialsRecursive(Engine::Transform& transform);
    static void FixRendererMaterials(Engine::Transform& transform);
    static void FixTerrainMaterials(Engine::Transform& transform);
    static void FixParticleMaterials(Engine::Transform& transform);
    // Empty when no shader carries the name.
    static Engine::ShaderRef FindShader(std::string_view name);
};

}  // namespace Utils
