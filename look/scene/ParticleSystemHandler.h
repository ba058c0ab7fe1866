#pragma once
// Plays a list of particle systems, after a start delay and over and over when looping.
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/render/ParticleSystem.h"

namespace Game::Look {

class ParticleSystemHandler : public Engine::Component {
public:
    static void RegisterType();

    bool UseLoopParticles = false;
    bool PlayOnAwake = false;
    bool DisableParticlePlayOnAwake = false;
    float StartDelay = 0.0f;
    float LoopDelay = 1.0f;
    std::vector<Engine::Handle<Engine::ParticleSystem>> ParticleSystemList;

    void PlayParticles();
    void PlayParticlesLoop();
    // Live particles stay and die out.
    void StopParticles();
    void ClearParticles();
    void InitParticles();

protected:
    void Awake() override;
    void Start() override;

private:
    template <class F> void ForEachSystem(const F& visit);
    void PlayAll();
    Engine::Routine DelayedPlay();
    Engine::Routine Loop();
};

}  // namespace Game::Look
