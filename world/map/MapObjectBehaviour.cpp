/*
 * Registers the shared base of the map objects with the engine.
 */
#include "world/map/MapObjectBehaviour.h"

#include "engine/scene/ComponentRegistration.h"

namespace Game::Map {

void MapObjectBehaviour::RegisterType() { ENGINE_REGISTER_COMPONENT(MapObjectBehaviour, "Game.Map.MapObjectBehaviour"); }

}  // namespace Game::Map
