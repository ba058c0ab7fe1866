#pragma once
// A short sideways wobble of an object, added at run time; it removes itself when done.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Transform.h"

namespace Game::Look {

class AnimationShakeAutodestroy : public Engine::Component {
public:
    static void RegisterType();

    void Init(Engine::Transform* animatedTransform, float speed, float amount, float time);
    // Puts the target back where the shake found it.
    void Deinit();

protected:
    void Update() override;

private:
    Engine::Handle<Engine::Transform> _target;
    Engine::Vector3 _start;
    float _speed = 0.0f;
    float _amount = 0.0f;
    float _time = 0.0f;
    float _elapsed = 0.0f;
    bool _running = false;
};

// Ends a shake already on the object (back to its start) and starts a fresh one on `target`.
void RestartShake(Engine::GameObject& carrier, Engine::Transform* target, float speed, float amount, float time);
// Ends a shake already on the object, if any.
void StopShake(Engine::GameObject& carrier);

}  // namespace Game::Look
