/*
 * Uses a decoration type directly as an index into ParticleObjects, switches the object found
 * there on and starts its particle system; CampTrailerUpgradeHandler calls this when a slot's tier
 * changes.
 */
#include "world/camp/CampTrailerParticlesComponent.h"

#include <string>

#include "engine/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ComponentRegistration.h"

namespace Game::Camp {

void CampTrailerParticlesComponent::Play(int type) {
    // The type is not shifted by one: with six entries, 5 finds the last and 6 gives null, as an
    // empty handle does.
    Engine::GameObject* object =
        type >= 0 && static_cast<std::size_t>(type) < ParticleObjects.size() ? ParticleObjects[static_cast<std::size_t>(type)].Get()
                                                                             : nullptr;
    if (object == nullptr) {
        Engine::Log::Warning("Trailer particles: no entry for decoration type " + std::to_string(type));
        return;
    }
    object->SetActive(true);
    if (auto* particles = object->GetComponent<Engine::ParticleSystem>()) particles->Play();
}

void CampTrailerParticlesComponent::RegisterType() {
    ENGINE_REGISTER_COMPONENT(CampTrailerParticlesComponent, "Game.Camp.CampTrailerParticlesComponent",
                              field("ParticleObjects", &CampTrailerParticlesComponent::ParticleObjects));
}

}  // namespace Game::Camp
