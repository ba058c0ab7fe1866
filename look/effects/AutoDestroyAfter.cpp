/*
 * Adds up frame time and destroys the whole game object, not just this component, once Seconds is
 * reached; with Seconds at 0 that happens on the first update.
 */
#include "look/effects/AutoDestroyAfter.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/scene/ComponentRegistration.h"

namespace Game::Look {

void AutoDestroyAfter::Update() {
    _elapsed += Engine::Time::deltaTime;
    if (_elapsed >= Seconds) Engine::Destroy(gameObject());
}

void AutoDestroyAfter::RegisterType() {
    ENGINE_REGISTER_COMPONENT(Game::Look::AutoDestroyAfter, "Game.Look.AutoDestroyAfter",
                              field("Seconds", &Game::Look::AutoDestroyAfter::Seconds));
}

}  // namespace Game::Look
