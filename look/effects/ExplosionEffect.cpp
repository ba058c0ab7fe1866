/*
 * Counts its own registered field down and destroys the whole game object at zero. The scene value
 * is therefore used up as it runs, and the default of 0 ends the effect on its first update.
 */
#include "look/effects/ExplosionEffect.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/scene/ComponentRegistration.h"

namespace Game::Look {

void ExplosionEffect::Update() {
    TimeToAutoDestroy -= Engine::Time::deltaTime;
    if (TimeToAutoDestroy <= 0.0f) Engine::Destroy(gameObject());
}

void ExplosionEffect::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(Game::Look::ExplosionEffect, Game::Look::EffectBase, "Game.Look.ExplosionEffect",
                                      field("TimeToAutoDestroy", &Game::Look::ExplosionEffect::TimeToAutoDestroy));
}

}  // namespace Game::Look
