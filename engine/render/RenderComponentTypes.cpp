/*
 * Ties the type and field names of scene files to the render components' C++ members, and gives
 * one entry point that runs the four registration groups in turn. The names are the file format: a
 * member can be renamed in C++ as long as its string stays.
 */
#include "engine/render/RenderComponentTypes.h"

#include "engine/animation/AnimationComponentTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialField.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistration.h"

namespace Engine {

void RegisterRenderComponentTypes() {
    RegisterEnum<ShadowCastingMode>({{"Off", ShadowCastingMode::Off}, {"On", ShadowCastingMode::On},
                                     {"TwoSided", ShadowCastingMode::TwoSided},
                                     {"ShadowsOnly", ShadowCastingMode::ShadowsOnly}});
    // "materials" is bound straight to the private slots, which the friend declaration in Renderer
    // allows; it goes around SetSharedMaterials, so _ownCopies is not touched by it.
    RegisterComponent<Renderer>("Engine.Renderer", std::nullopt, field("materials", &Renderer::_slots),
                                field("shadowCastingMode", &Renderer::shadowCastingMode),
                                field("receiveShadows", &Renderer::receiveShadows));
    // Both mesh renderers add no fields of their own to those of Renderer.
    RegisterDerivedComponent<MeshRenderer, Renderer>("Engine.MeshRenderer");
    RegisterDerivedComponent<SkinnedMeshRenderer, Renderer>("Engine.SkinnedMeshRenderer");
    RegisterComponent<MeshFilter>("Engine.MeshFilter", std::nullopt, field("mesh", &MeshFilter::mesh));
    RegisterComponent<Camera>("Engine.Camera", std::nullopt, field("orthographic", &Camera::orthographic),
                              field("fieldOfView", &Camera::fieldOfView),
                              field("orthographicSize", &Camera::orthographicSize),
                              field("nearClipPlane", &Camera::nearClipPlane),
                              field("farClipPlane", &Camera::farClipPlane), field("rect", &Camera::rect),
                              field("depth", &Camera::depth), field("cullingMask", &Camera::cullingMask),
                              field("backgroundColor", &Camera::backgroundColor),
                              field("targetTexture", &Camera::targetTexture));
}

// The render group goes first because it registers Renderer, the base that the scene data group
// names for its line and particle renderers.
void RegisterEngineComponentTypes() {
    RegisterRenderComponentTypes();
    RegisterUiComponentTypes();
    RegisterSceneDataComponentTypes();
    RegisterAnimationAndAudioComponentTypes();
}

}  // namespace Engine
