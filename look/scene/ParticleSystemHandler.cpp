/*
 * Starts, stops and clears a list of particle systems through one shared visitor, with routines
 * supplying the delays. Awake adjusts the systems' own autoplay before Start decides between a
 * single play and the loop. Each delayed play, loop, stop or clear first ends the routines already
 * running, so a pending delay can't fire after it.
 */
#include "look/scene/ParticleSystemHandler.h"

#include "engine/scene/ComponentRegistration.h"

namespace Game::Look {

template <class F>
void ParticleSystemHandler::ForEachSystem(const F& visit) {
    // Empty handles are skipped, so one missing system doesn't keep the others from being visited.
    for (const auto& entry : ParticleSystemList)
        if (Engine::ParticleSystem* system = entry.Get()) visit(*system);
}

void ParticleSystemHandler::Awake() { InitParticles(); }

void ParticleSystemHandler::Start() {
    if (!PlayOnAwake) return;
    if (UseLoopParticles) PlayParticlesLoop();
    else PlayParticles();
}

void ParticleSystemHandler::InitParticles() {
    // With the flag off, each system keeps the playOnAwake value it came with.
    if (!DisableParticlePlayOnAwake) return;
    ForEachSystem([](Engine::ParticleSystem& system) { system.playOnAwake = false; });
}

void ParticleSystemHandler::PlayAll() {
    ForEachSystem([](Engine::ParticleSystem& system) { system.Play(); });
}

void ParticleSystemHandler::PlayParticles() {
    // A StartDelay of 0 or less plays at once and leaves running routines alone, which lets Loop
    // call this without ending itself.
    if (StartDelay > 0.0f) {
        StopAllRoutines();
        StartRoutine(DelayedPlay());
        return;
    }
    PlayAll();
}

Engine::Routine ParticleSystemHandler::DelayedPlay() {
    co_await Engine::Wait::Seconds(StartDelay);
    co_await Engine::Wait::NextFrame();
    PlayAll();
}

void ParticleSystemHandler::PlayParticlesLoop() {
    StopAllRoutines();
    StartRoutine(Loop());
}

Engine::Routine ParticleSystemHandler::Loop() {
    if (StartDelay > 0.0f) {
        co_await Engine::Wait::Seconds(StartDelay);
        co_await Engine::Wait::NextFrame();
    }
    // The flag is read once per round, so clearing it lets the current LoopDelay run out before
    // the routine ends.
    while (UseLoopParticles) {
        // With a start delay this cancels the loop and plays once after another delay.
        PlayParticles();
        co_await Engine::Wait::Seconds(LoopDelay);
    }
    co_await Engine::Wait::NextFrame();
}

void ParticleSystemHandler::StopParticles() {
    StopAllRoutines();
    ForEachSystem([](Engine::ParticleSystem& system) { system.Stop(); });
}

void ParticleSystemHandler::ClearParticles() {
    StopAllRoutines();
    ForEachSystem([](Engine::ParticleSystem& system) { system.Clear(); });
}

void ParticleSystemHandler::RegisterType() {
    ENGINE_REGISTER_COMPONENT(ParticleSystemHandler, "Game.Look.ParticleSystemHandler",
                              field("UseLoopParticles", &ParticleSystemHandler::UseLoopParticles),
                              field("PlayOnAwake", &ParticleSystemHandler::PlayOnAwake),
                              field("DisableParticlePlayOnAwake", &ParticleSystemHandler::DisableParticlePlayOnAwake),
                              field("StartDelay", &ParticleSystemHandler::StartDelay),
                              field("LoopDelay", &ParticleSystemHandler::LoopDelay),
                              field("ParticleSystemList", &ParticleSystemHandler::ParticleSystemList));
}

}  // namespace Game::Look
