#pragma once
// Particle systems as data: a deterministic count of live particles driven by game time, so
// playback can be tested and a renderer can draw it. Emission runs at a steady rate for
// `duration` seconds (again and again when looping); each particle lives `startLifetime`.
// Play, Stop and Clear reach child systems too unless told otherwise. Each particle leaves the
// system's world position of its birth in a direction of the emission cone that its birth
// number picks (no randomness: the same run draws the same particles); it fades out over the
// last 30% of its life.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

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
    // What a renderer draws: billboards of startSize world units.
    float startSpeed = 1.0f;
    float startSize = 0.1f;
    Color startColor = Color::White();
    // Half-angle in degrees of the cone around the object's up axis the particles leave in.
    float coneAngle = 25.0f;
    // Particles are born over a disc of this radius in the object's XZ plane (0: at its origin).
    float shapeRadius = 0.0f;
    // Times the downward 9.81 units per second squared.
    float gravityModifier = 0.0f;

    struct Particle {
        Vector3 position;
        float size;
        Color color;
    };
    // The live particles where they are now, oldest first.
    std::vector<Particle> Particles() const;

    // Starts emitting from the beginning when not playing; live particles stay.
    void Play(bool withChildren = true);
    // Ends emission; the live particles stay and die out unless asked to clear.
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    // Removes the live particles; playback goes on.
    void Clear(bool withChildren = true);

    bool isPlaying() const { return _playing; }
    bool isEmitting() const { return _playing && _emitting; }
    bool isStopped() const { return !_playing && _particles.empty(); }
    // Playback time since Play, within the current cycle when looping.
    float time() const { return _time; }
    int particleCount() const { return static_cast<int>(_particles.size()); }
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
    struct Born {
        float age;  // seconds lived
        Vector3 origin;
        Vector3 velocity;
    };
    Born Emit();

    std::vector<Born> _particles;  // oldest first
    std::uint32_t _births = 0;
};

}  // namespace Engine
