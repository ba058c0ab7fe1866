/*
 * Registers the effect base type, which has no fields to load.
 */
#include "look/effects/EffectBase.h"

#include "engine/scene/ComponentRegistration.h"

namespace Game::Look {

void EffectBase::RegisterType() {
    ENGINE_REGISTER_COMPONENT(Game::Look::EffectBase, "Game.Look.EffectBase");
}

}  // namespace Game::Look
