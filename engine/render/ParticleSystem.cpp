/*
 * Advances emission and particle age by game time and works out positions only when asked. Each
 * Update runs Simulate, which ages the stored births, drops expired ones and turns the rate into
 * new births through Emit(). Particles() then derives place and fade from each birth's age, so
 * nothing but age changes in a stored particle. Play, Stop and Clear edit the same flags, clock
 * and birth list for the systems that Systems() gathers.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace Engine {

// The const_cast lets the const IsAlive share this list with the calls that change the systems.
std::vector<ParticleSystem*> ParticleSystem::Systems(bool withChildren) const {
    if (!withChildren) return {const_cast<ParticleSystem*>(this)};
    auto found = gameObject()->GetComponentsInChildren<ParticleSystem>(true);
    // This system first even when the object is inactive (then the search above skips it).
    if (std::find(found.begin(), found.end(), this) == found.end()) found.insert(found.begin(), const_cast<ParticleSystem*>(this));
    return found;
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* s : Systems(withChildren)) {
        // A playing system keeps its clock; one stopped with particles still live has _playing
        // false, so it restarts here.
        if (s->_playing) continue;
        s->_playing = true;
        s->_emitting = true;
        s->_time = 0.0f;
        s->_emitCarry = 0.0f;
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* s : Systems(withChildren)) {
        // Simulate does not test _playing before ageing, so particles left behind still die out.
        s->_playing = false;
        s->_emitting = false;
        s->_emitCarry = 0.0f;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) s->_particles.clear();
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* s : Systems(withChildren)) s->_particles.clear();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    for (const ParticleSystem* s : Systems(withChildren))
        if (s->isEmitting() || !s->_particles.empty()) return true;
    return false;
}

// The birth count runs on across Play, Stop and Clear, so a replay continues the pattern instead
// of repeating it.
ParticleSystem::Born ParticleSystem::Emit() {
    // Birth number n turns by the golden angle and spreads evenly over the cone's cap.
    const std::uint32_t n = _births++;
    const float around = static_cast<float>(n) * 2.39996323f;
    // The square root keeps births from crowding the axis: birth 0 tilts by 0.09 of the cone
    // angle, birth 63 by 0.996.
    const float spread = std::sqrt((static_cast<float>(n % 64u) + 0.5f) / 64.0f);
    const float tilt = spread * std::clamp(coneAngle, 0.0f, 180.0f) * Mathf::Deg2Rad;
    const Vector3 local{std::sin(tilt) * std::cos(around), std::cos(tilt), std::sin(tilt) * std::sin(around)};
    // 37 and 101 share no factor, so births 0 to 100 take 101 different radii.
    const float reach = std::max(0.0f, shapeRadius) * std::sqrt((static_cast<float>((n * 37u) % 101u) + 0.5f) / 101.0f);
    const float at = static_cast<float>(n) * 3.88322208f;
    const Vector3 offset{reach * std::cos(at), 0.0f, reach * std::sin(at)};
    const Transform* t = transform();
    return {0.0f, t->position() + t->rotation() * offset, t->rotation() * local * startSpeed};
}

std::vector<ParticleSystem::Particle> ParticleSystem::Particles() const {
    std::vector<Particle> out;
    out.reserve(_particles.size());
    // The floor keeps the division below from being by zero.
    const float lifetime = std::max(startLifetime, 1e-6f);
    const Vector3 gravity{0.0f, -9.81f * gravityModifier, 0.0f};
    for (const Born& p : _particles) {
        // With a lifetime of 5 and an age of 4.25 this gives (1 - 0.85) / 0.3 = 0.5, half the
        // alpha.
        const float fade = std::clamp((1.0f - p.age / lifetime) / 0.3f, 0.0f, 1.0f);
        Color c = startColor;
        c.a *= fade;
        out.push_back({p.origin + p.velocity * p.age + gravity * (0.5f * p.age * p.age), startSize, c});
    }
    return out;
}

void ParticleSystem::OnEnable() {
    if (!playOnAwake) return;
    // Without this reset Play would skip a system that was still playing when disabled.
    _playing = false;
    _particles.clear();
    Play(false);
}

void ParticleSystem::Update() { Simulate(Time::deltaTime); }

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    // Ageing comes before emission, so particles born in this step start at age 0.
    for (Born& p : _particles) p.age += dt;
    const float lifetime = std::max(0.0f, startLifetime);
    std::erase_if(_particles, [lifetime](const Born& p) { return p.age >= lifetime; });
    if (!isEmitting()) {
        if (_particles.empty()) _playing = false;
        return;
    }

    // Emit over the part of this step that lies inside the duration.
    float emitTime = dt;
    // With duration 5, _time 4.9 and dt 0.25, only 0.1 seconds emit.
    if (!loop && _time + dt >= duration) emitTime = std::max(0.0f, duration - _time);
    _emitCarry += std::max(0.0f, rateOverTime) * emitTime;
    const int limit = std::max(0, maxParticles);
    while (_emitCarry >= 1.0f) {
        _emitCarry -= 1.0f;
        // A birth refused at the limit is still paid for, so no burst follows when room appears.
        if (static_cast<int>(_particles.size()) < limit && lifetime > 0.0f) _particles.push_back(Emit());
    }
    _time += dt;
    if (_time >= duration) {
        if (loop && duration > 0.0f) {
            // Keeps the overshoot: 5.1 in a 5 second cycle becomes 0.1.
            _time = std::fmod(_time, duration);
        } else {
            // A finished system stops emitting; it still counts as playing while particles live.
            _emitting = false;
            _time = duration;
        }
    }
    if (!_emitting && _particles.empty()) _playing = false;
}

}  // namespace Engine
