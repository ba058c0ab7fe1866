#include "engine/render/RenderComponentTypes.h"

#include "engine/render/MaterialField.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistration.h"

namespace Engine {

void RegisterRenderComponentTypes() {
    RegisterComponent<Renderer>("Engine.Renderer", std::nullopt, field("materials", &Renderer::_slots));
    RegisterDerivedComponent<MeshRenderer, Renderer>("Engine.MeshRenderer");
    RegisterDerivedComponent<SkinnedMeshRenderer, Renderer>("Engine.SkinnedMeshRenderer");
}

void RegisterEngineComponentTypes() {
    RegisterRenderComponentTypes();
    RegisterUiComponentTypes();
}

}  // namespace Engine
