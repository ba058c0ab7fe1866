/*
 * Registers the scenery animation base with the engine; its four state calls do nothing until a
 * derived class overrides them.
 */
#include "level/decorations/AssetCustomAnimationBase.h"

#include "engine/scene/ComponentRegistration.h"

namespace Game::Level::Components {

void AssetCustomAnimationBase::RegisterType() {
    ENGINE_REGISTER_COMPONENT(AssetCustomAnimationBase, "Game.Look.AssetCustomAnimationBase");
}

}  // namespace Game::Level::Components
