#pragma once
// The particles a trailer plays when a slot's look changes: entry t for decoration type t
// (1 to 5); entry 0 is not used.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace Game::Camp {

class CampTrailerParticlesComponent : public Engine::Component {
public:
    std::vector<Engine::Handle<Engine::GameObject>> ParticleObjects;

    // An entry that is missing, or without a particle system, only logs.
    void Play(int type);

    static void RegisterType();
};

}  // namespace Game::Camp
