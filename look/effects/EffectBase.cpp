#include "look/effects/EffectBase.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace Game::Look {

void ExplosionEffect::Update() {
    _elapsed += Engine::Time::deltaTime;
    if (_elapsed >= TimeToAutoDestroy) Engine::Destroy(gameObject());
}

}  // namespace Game::Look
