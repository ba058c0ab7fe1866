#pragma once
// The root of a level effect template (what a spawn-effect level action copies). The base
// does nothing itself; an explosion removes its own object when its time has run out.
#include "engine/Component.h"

namespace Game::Look {

class EffectBase : public Engine::Component {
public:
    static void RegisterType();
};

class ExplosionEffect : public EffectBase {
public:
    static void RegisterType();

    // Seconds of game time the copy lives.
    float TimeToAutoDestroy = 0.0f;

protected:
    void Update() override;

private:
    float _elapsed = 0.0f;
};

}  // namespace Game::Look
