/*
 * Ties scene-file names to colliders, lights, particle systems, terrain and line renderers. Base
 * types are registered ahead of the types derived from them: Collider here, Renderer in
 * RegisterRenderComponentTypes, which RegisterEngineComponentTypes calls earlier.
 */
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MaterialField.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderComponentTypes.h"
#include "engine/render/Terrain.h"
#include "engine/scene/ComponentRegistration.h"

namespace Engine {

void RegisterSceneDataComponentTypes() {
    // Enumerators are paired with their names one by one, so reordering the enum does not change
    // what a name in a scene file means.
    RegisterEnum<LightType>({{"Spot", LightType::Spot}, {"Directional", LightType::Directional}, {"Point", LightType::Point}});
    RegisterEnum<LightShadows>({{"None", LightShadows::None}, {"Hard", LightShadows::Hard}, {"Soft", LightShadows::Soft}});

    RegisterComponent<Collider>("Engine.Collider", std::nullopt, field("center", &Collider::_center));
    // The box and the sphere list only what they add; "center" is registered once, on Collider.
    RegisterDerivedComponent<BoxCollider, Collider>("Engine.BoxCollider", field("size", &BoxCollider::_size));
    RegisterDerivedComponent<SphereCollider, Collider>("Engine.SphereCollider", field("radius", &SphereCollider::_radius));
    RegisterComponent<Light>("Engine.Light", std::nullopt, field("type", &Light::type), field("color", &Light::color),
                             field("intensity", &Light::intensity), field("range", &Light::range),
                             field("spotAngle", &Light::spotAngle), field("shadows", &Light::shadows),
                             field("shadowStrength", &Light::shadowStrength));
    // Only the settings are listed. Run state such as _playing, _time and the live particles is
    // left out, so a scene file describes how a system plays, not a moment of its playback;
    // playOnAwake decides whether it starts when enabled. A setting added to ParticleSystem needs
    // a line here before scene files can name it.
    RegisterComponent<ParticleSystem>("Engine.ParticleSystem", std::nullopt, field("duration", &ParticleSystem::duration),
                                      field("loop", &ParticleSystem::loop),
                                      field("playOnAwake", &ParticleSystem::playOnAwake),
                                      field("startLifetime", &ParticleSystem::startLifetime),
                                      field("rateOverTime", &ParticleSystem::rateOverTime),
                                      field("maxParticles", &ParticleSystem::maxParticles),
                                      field("startSpeed", &ParticleSystem::startSpeed),
                                      field("startSize", &ParticleSystem::startSize),
                                      field("startColor", &ParticleSystem::startColor),
                                      field("coneAngle", &ParticleSystem::coneAngle),
                                      field("shapeRadius", &ParticleSystem::shapeRadius),
                                      field("gravityModifier", &ParticleSystem::gravityModifier));
    // Adds no fields: size and colour come from the ParticleSystem, the materials from Renderer.
    RegisterDerivedComponent<ParticleSystemRenderer, Renderer>("Engine.ParticleSystemRenderer");
    RegisterComponent<Terrain>("Engine.Terrain", std::nullopt, field("materialTemplate", &Terrain::materialTemplate));
    // These fields come on top of Renderer's. "startColor" and "loop" also occur on
    // Engine.ParticleSystem, but each is bound to its own class's member, so the two do not affect
    // each other.
    RegisterDerivedComponent<LineRenderer, Renderer>(
        "Engine.LineRenderer", field("positions", &LineRenderer::_positions),
        field("startWidth", &LineRenderer::startWidth), field("endWidth", &LineRenderer::endWidth),
        field("startColor", &LineRenderer::startColor), field("endColor", &LineRenderer::endColor),
        field("useWorldSpace", &LineRenderer::useWorldSpace), field("loop", &LineRenderer::loop));
}

}  // namespace Engine
