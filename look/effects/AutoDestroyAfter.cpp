#include "look/effects/AutoDestroyAfter.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace Game::Look {

void AutoDestroyAfter::Update() {
    _elapsed += Engine::Time::deltaTime;
    if (_elapsed >= Seconds) Engine::Destroy(gameObject());
}

}  // namespace Game::Look
