#pragma once
// A level effect that removes its own object when its time has run out.
#include "look/effects/EffectBase.h"

namespace Game::Look {

class ExplosionEffect : public EffectBase {
public:
    static void RegisterType();

    // Seconds of game time the copy has left; counts down each frame.
    float TimeToAutoDestroy = 0.0f;

protected:
    void Update() override;
};

}  // namespace Game::Look
