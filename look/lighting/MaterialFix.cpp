/*
 * Looks up each material's shader by name and writes the found key back into the material, for a
 * whole scene or for one object and its descendants. The recursive walk tries renderer, terrain
 * and particle materials on each object, and an object without the component is passed over.
 * Renderer materials go through FindShader, which asks the application's list before the engine
 * and has its misses logged. Terrain and particle materials ask the engine directly and stay
 * silent on a miss.
 */
#include "look/lighting/MaterialFix.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Terrain.h"
#include "frame/AppContext.h"

namespace Utils {

namespace {

void rebindShader(Engine::Material& material, const Engine::ShaderRef& shader) { material.SetShaderName(shader.key); }

// A null material, an empty shader name or a failed lookup leaves everything unchanged, so callers
// can pass in whatever they hold.
void rebindByEngineLookup(const std::shared_ptr<Engine::Material>& material) {
    if (!material || material->shaderName().empty()) return;
    if (Engine::ShaderRef shader = Engine::Shader::Find(material->shaderName())) rebindShader(*material, shader);
}

}  // namespace

Engine::ShaderRef MaterialFix::FindShader(std::string_view name) {
    // Filled on the first lookup and kept for the run (the application's reset empties it).
    if (AppContext::ShadersStaticDictionary.empty()) {
        // Empty references are left out, and if two entries share a key the later one wins. While
        // the application's list yields nothing, the dictionary stays empty and the fill is tried
        // again on the next lookup.
        for (const Engine::ShaderRef& shader : AppContext::ShadersStatic())
            if (shader) AppContext::ShadersStaticDictionary[shader.key] = shader;
    }
    if (auto it = AppContext::ShadersStaticDictionary.find(std::string(name)); it != AppContext::ShadersStaticDictionary.end())
        return it->second;
    return Engine::Shader::Find(name);
}

void MaterialFix::FixSceneMaterials(Engine::Scene& scene) {
    for (Engine::GameObject* root : scene.GetRootGameObjects()) FixMaterialsRecursive(*root->transform());
}

// Handles the object itself before its children, so calling it on a spawned object covers that
// whole subtree and nothing above it.
void MaterialFix::FixMaterialsRecursive(Engine::Transform& transform) {
    FixRendererMaterials(transform);
    FixTerrainMaterials(transform);
    FixParticleMaterials(transform);
    for (Engine::Transform* child : transform.Children()) FixMaterialsRecursive(*child);
}

void MaterialFix::FixRendererMaterials(Engine::Transform& transform) {
    auto* renderer = transform.gameObject()->GetComponent<Engine::Renderer>();
    if (renderer == nullptr) return;
    auto fix = [](const std::shared_ptr<Engine::Material>& material, const char* lead) {
        if (!material || material->shaderName().empty()) return;
        // Taken as a copy, so the name being looked up does not depend on the material, which the
        // rebind changes.
        const std::string name = material->shaderName();
        if (Engine::ShaderRef shader = FindShader(name)) rebindShader(*material, shader);
        else Engine::Log::Error(std::string(lead) + name + "' not found!");
    };
    // The lead text opens a quote that the error message closes, and it tells which of the two
    // lists held the material that failed.
    for (const auto& material : renderer->sharedMaterials()) fix(material, "Shared material shader '");
    for (const auto& material : renderer->materials()) fix(material, "Material shader '");
}

void MaterialFix::FixTerrainMaterials(Engine::Transform& transform) {
    if (auto* terrain = transform.gameObject()->GetComponent<Engine::Terrain>()) rebindByEngineLookup(terrain->materialTemplate);
}

void MaterialFix::FixParticleMaterials(Engine::Transform& transform) {
    if (auto* particles = transform.gameObject()->GetComponent<Engine::ParticleSystemRenderer>())
        for (const auto& material : particles->sharedMaterials()) rebindByEngineLookup(material);
}

}  // namespace Utils
