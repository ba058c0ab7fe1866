#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace Engine {

std::vector<ParticleSystem*> ParticleSystem::Systems(bool withChildren) const {
    if (!withChildren) return {const_cast<ParticleSystem*>(this)};
    auto found = gameObject()->GetComponentsInChildren<ParticleSystem>(true);
    // This system first even when the object is inactive (then the search above skips it).
    if (std::find(found.begin(), found.end(), this) == found.end()) found.insert(found.begin(), const_cast<ParticleSystem*>(this));
    return found;
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* s : Systems(withChildren)) {
        if (s->_playing) continue;
        s->_playing = true;
        s->_emitting = true;
        s->_time = 0.0f;
        s->_emitCarry = 0.0f;
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* s : Systems(withChildren)) {
        s->_playing = false;
        s->_emitting = false;
        s->_emitCarry = 0.0f;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) s->_ages.clear();
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* s : Systems(withChildren)) s->_ages.clear();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    for (const ParticleSystem* s : Systems(withChildren))
        if (s->isEmitting() || !s->_ages.empty()) return true;
    return false;
}

void ParticleSystem::OnEnable() {
    if (!playOnAwake) return;
    _playing = false;
    _ages.clear();
    Play(false);
}

void ParticleSystem::Update() { Simulate(Time::deltaTime); }

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    for (float& age : _ages) age += dt;
    const float lifetime = std::max(0.0f, startLifetime);
    std::erase_if(_ages, [lifetime](float age) { return age >= lifetime; });
    if (!isEmitting()) {
        if (_ages.empty()) _playing = false;
        return;
    }

    // Emit over the part of this step that lies inside the duration.
    float emitTime = dt;
    if (!loop && _time + dt >= duration) emitTime = std::max(0.0f, duration - _time);
    _emitCarry += std::max(0.0f, rateOverTime) * emitTime;
    const int limit = std::max(0, maxParticles);
    while (_emitCarry >= 1.0f) {
        _emitCarry -= 1.0f;
        if (static_cast<int>(_ages.size()) < limit && lifetime > 0.0f) _ages.push_back(0.0f);
    }
    _time += dt;
    if (_time >= duration) {
        if (loop && duration > 0.0f) {
            _time = std::fmod(_time, duration);
        } else {
            // A finished system stops emitting; it still counts as playing while particles live.
            _emitting = false;
            _time = duration;
        }
    }
    if (!_emitting && _ages.empty()) _playing = false;
}

}  // namespace Engine
