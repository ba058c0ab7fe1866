/*
 * Sends named fog values to the engine's global shader parameters unless another receiver is
 * installed; MapCamera asks Current at each fog update, so a change of receiver takes effect at
 * the next one.
 */
#include "world/map/MapFogParameters.h"

#include "engine/render/Shader.h"

namespace Game::Map {

namespace {

class GlobalShaderFogParameters final : public MapFogParameters {
public:
    void SetVector(std::string_view name, Engine::Vector4 value) override { Engine::Shader::SetGlobalVector(name, value); }
    void SetFloat(std::string_view name, float value) override { Engine::Shader::SetGlobalFloat(name, value); }
    void SetColor(std::string_view name, Engine::Color value) override { Engine::Shader::SetGlobalColor(name, value); }
};

GlobalShaderFogParameters globalShaderFogParameters;
MapFogParameters* installedFogParameters = nullptr;

}  // namespace

MapFogParameters& MapFogParameters::Current() {
    return installedFogParameters ? *installedFogParameters : globalShaderFogParameters;
}

// Keeps only the pointer, so the object must outlive its use; nullptr brings the shader globals
// back.
void MapFogParameters::Install(MapFogParameters* parameters) { installedFogParameters = parameters; }

}  // namespace Game::Map
