/*
 * Moves a target around its starting position in x and z, with a radius that shrinks to nothing
 * over the given time, and then removes the component. The component sits on a carrier object,
 * which need not be the target.
 */
#include "look/effects/AnimationShakeAutodestroy.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/scene/ComponentRegistration.h"

namespace Game::Look {

void AnimationShakeAutodestroy::Init(Engine::Transform* animatedTransform, float speed, float amount, float time) {
    _target = animatedTransform;
    _speed = speed;
    _amount = amount;
    _time = time;
    _elapsed = 0.0f;
    _running = animatedTransform != nullptr;
    // The world position at this moment is the centre of the shake and the place it returns to.
    if (animatedTransform) _start = animatedTransform->position();
}

void AnimationShakeAutodestroy::Deinit() {
    // Restores only while running, so a finished shake cannot pull back a target that has since
    // moved.
    if (_target && _running) _target->SetPosition(_start);
    _running = false;
}

void AnimationShakeAutodestroy::Update() {
    if (!_running) return;
    if (!_target) {
        _running = false;
        Engine::Destroy(this);
        return;
    }
    _elapsed = std::min(_elapsed + Engine::Time::deltaTime, _time);
    // The strength falls in a straight line: 0.5 of 2 seconds gives 0.75. Elapsed time is capped
    // at _time, so the last step has strength 0 and lands exactly on _start. A time of 0 ends on
    // the first update.
    const float f = _time > 0.0f ? 1.0f - _elapsed / _time : 0.0f;
    const float now = static_cast<float>(Engine::Time::time);
    _target->SetPosition(_start + Engine::Vector3{f * _amount * std::sin(now * _speed), 0.0f,
                                                  f * _amount * std::cos(now * _speed)});
    if (f <= 0.0f) {
        _running = false;
        Engine::Destroy(this);
    }
}

void StopShake(Engine::GameObject& carrier) {
    if (auto* shake = carrier.GetComponent<AnimationShakeAutodestroy>()) {
        shake->Deinit();
        Engine::DestroyImmediate(shake);
    }
}

void RestartShake(Engine::GameObject& carrier, Engine::Transform* target, float speed, float amount, float time) {
    // The old shake must end first, or Init would take a displaced position as the new start.
    StopShake(carrier);
    carrier.AddComponent<AnimationShakeAutodestroy>()->Init(target, speed, amount, time);
}

void AnimationShakeAutodestroy::RegisterType() {
    ENGINE_REGISTER_COMPONENT(Game::Look::AnimationShakeAutodestroy, "Game.Look.AnimationShakeAutodestroy");
}

}  // namespace Game::Look
