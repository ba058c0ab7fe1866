/*
 * Goes through the listed renderers and points each one's shared material at the engine shader of
 * the same name. The material comes from the renderer, not from the collection's SharedMaterial
 * field, so the two may differ. FixMaterials has to be called from outside, as the class does not
 * run it on start.
 */
#include "look/lighting/Runtime_MaterialListManager.h"

#include "engine/render/MaterialField.h"
#include "engine/render/Shader.h"
#include "engine/scene/ComponentRegistration.h"

namespace Game::Look {

void Runtime_MaterialListManager::FixMaterials() {
    for (const MaterialCollection& collection : MaterialCollectionList)
        for (const auto& handle : collection.MeshRenderList) {
            Engine::MeshRenderer* renderer = handle.Get();
            // Skips destroyed or unset renderers, renderers without a material and materials
            // without a shader name, so one bad entry does not stop the rest.
            if (renderer == nullptr || !renderer->sharedMaterial() || renderer->sharedMaterial()->shaderName().empty()) continue;
            Engine::Material& material = *renderer->sharedMaterial();
            // A failed lookup leaves the old name in place without a message. A material shared by
            // several renderers is simply looked up again for each.
            if (Engine::ShaderRef shader = Engine::Shader::Find(material.shaderName())) material.SetShaderName(shader.key);
        }
}

void Runtime_MaterialListManager::RegisterType() {
    ENGINE_REGISTER_RECORD(MaterialCollection, "Game.Look.MaterialCollection",
                           field("SharedMaterial", &MaterialCollection::SharedMaterial),
                           field("MeshRenderList", &MaterialCollection::MeshRenderList));
    using M = Runtime_MaterialListManager;
    ENGINE_REGISTER_COMPONENT(M, "Game.Look.Runtime_MaterialListManager", field("SceneMaterialCount", &M::SceneMaterialCount),
                              field("SceneAllMeshRenderersCount", &M::SceneAllMeshRenderersCount),
                              field("SceneMeshRenderersCount", &M::SceneMeshRenderersCount),
                              field("MaterialCollectionList", &M::MaterialCollectionList),
                              field("UniqueSceneMaterials", &M::UniqueSceneMaterials), field("AllMaterials", &M::AllMaterials));
}

}  // namespace Game::Look
