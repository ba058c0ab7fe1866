/*
 * Lets an animation event play or stop one particle system. The event's number is an index into
 * ParticleList, and the entry's Direction decides the action.
 */
#include "look/scene/AnimationEventParticleSystems.h"

#include "engine/animation/AnimationData.h"
#include "engine/scene/ComponentRegistration.h"

namespace Game::Look {

void AnimationEventParticleSystems::ProcessParticles(std::int32_t Pointer) {
    // The sign is tested before the cast to an unsigned type. With three entries, 0 to 2 pass,
    // while -1 and 3 are ignored.
    if (Pointer < 0 || static_cast<std::size_t>(Pointer) >= ParticleList.size()) return;
    const PSDefinition& entry = ParticleList[static_cast<std::size_t>(Pointer)];
    Engine::ParticleSystem* system = entry.PS.Get();
    if (system == nullptr) return;
    switch (entry.Direction) {
        case -1:
            // Stopping only ends emission, so Clear is needed to remove particles already in the
            // air; case 1 lets them live out.
            system->Stop();
            system->Clear();
            break;
        case 0: system->Play(); break;
        case 1: system->Stop(); break;
        default: break;
    }
}

void AnimationEventParticleSystems::RegisterType() {
    ENGINE_REGISTER_RECORD(PSDefinition, "Game.Look.PSDefinition", field("ActionName", &PSDefinition::ActionName),
                           field("PS", &PSDefinition::PS), field("Direction", &PSDefinition::Direction));
    ENGINE_REGISTER_COMPONENT(AnimationEventParticleSystems, "Game.Look.AnimationEventParticleSystems",
                              field("ParticleList", &AnimationEventParticleSystems::ParticleList));
    ENGINE_REGISTER_ANIMATION_EVENT(AnimationEventParticleSystems, "ProcessParticles",
                                    &AnimationEventParticleSystems::ProcessParticles);
}

}  // namespace Game::Look
