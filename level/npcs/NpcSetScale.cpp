/*
 * Registers the component by its type name without fields, as it holds no data.
 */
#include "level/npcs/NpcSetScale.h"

#include "engine/scene/ComponentRegistration.h"

namespace Game::Level::Components {

void NpcSetScale::RegisterType() {
    ENGINE_REGISTER_COMPONENT(Components::NpcSetScale, "Game.Level.Components.NpcSetScale");
}

}  // namespace Game::Level::Components
