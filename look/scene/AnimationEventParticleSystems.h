#pragma once
// Particle systems switched by animation events, one entry per event pointer.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/ParticleSystem.h"

namespace Game::Look {

struct PSDefinition {
    std::string ActionName = "PSAction";
    Engine::Handle<Engine::ParticleSystem> PS;
    // -1 stop and clear, 0 play, 1 stop.
    std::int32_t Direction = 0;
};

class AnimationEventParticleSystems : public Engine::Component {
public:
    static void RegisterType();

    std::vector<PSDefinition> ParticleList;

    void ProcessParticles(std::int32_t Pointer);
};

}  // namespace Game::Look
