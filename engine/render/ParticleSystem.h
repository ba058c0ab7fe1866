#pragma once
// Particle systems as data: a deterministic count of live particles driven by game time, so
// playback can be tested and a renderer can draw it. Emission runs at a steady rate for
// `duration` seconds (again and again when looping); each particle lives `startLifetime`.
// Play, Stop and Clear reach child systems too unless told otherwise.
#include <string>
#include <vector>

#include "engine/Component.h"

namespace Engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

class ParticleSystem : public Component {
public:
    float duration = 5.0f;
    bool loop = true;
    // Starts playing from the beginning whenever the system is enabled on an active object.
    bool playOnAwake = true;
    float startLifetime = 5.0f;
    float rateOverTime = 10.0f;  // particles per second
    int maxParticles = 1000;

    // Starts emitting from the beginning when not playing; live particles stay.
    void Play(bool withChildren = true);
    // Ends emission; the live particles stay and die out unless asked to clear.
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    // Removes the live particles; playback goes on.
    void Clear(bool withChildren = true);

    bool isPlaying() const { return _playing; }
    bool isEmitting() const { return _playing && _emitting; }
    bool isStopped() const { return !_playing && _ages.empty(); }
    // Playback time since Play, within the current cycle when looping.
    float time() const { return _time; }
    int particleCount() const { return static_cast<int>(_ages.size()); }
    // Still emitting or has live particles (itself or, with children, any child system).
    bool IsAlive(bool withChildren = true) const;

    std::string TypeName() const override { return "ParticleSystem"; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    std::vector<ParticleSystem*> Systems(bool withChildren) const;
    void Simulate(float dt);

    bool _playing = false;
    bool _emitting = false;
    float _time = 0.0f;
    float _emitCarry = 0.0f;   // fraction of a particle owed by the rate
    std::vector<float> _ages;  // seconds each live particle has lived, oldest first
};

}  // namespace Engine
