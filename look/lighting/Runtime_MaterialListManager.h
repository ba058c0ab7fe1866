#pragma once
// Re-binds the shared materials of a designer-made list of renderers to the engine's shaders
// of the same names.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Game::Look {

struct MaterialCollection {
    std::shared_ptr<Engine::Material> SharedMaterial;
    std::vector<Engine::Handle<Engine::MeshRenderer>> MeshRenderList;
};

class Runtime_MaterialListManager : public Engine::Component {
public:
    static void RegisterType();

    std::int32_t SceneMaterialCount = 0, SceneAllMeshRenderersCount = 0, SceneMeshRenderersCount = 0;
    std::vector<MaterialCollection> MaterialCollectionList;
    std::vector<std::shared_ptr<Engine::Material>> UniqueSceneMaterials, AllMaterials;

    void FixMaterials();

    std::string TypeName() const override { return "Runtime_MaterialListManager"; }
};

}  // namespace Game::Look
