/*
 * Registers the map scene's components, then connects the camera's two static hooks to
 * OnMapObjectTapped and IsMapLocationMarker, which keeps MapCamera free of any dependency on
 * shields and markers.
 */
#include "world/map/MapComponentTypes.h"

#include "world/map/MapCamera.h"
#include "world/map/MapChapterShieldBehaviour.h"
#include "world/map/MapLocationBehaviour.h"
#include "world/map/MapTaps.h"
#include "world/map/MapManager.h"
#include "world/map/MapObjectBehaviour.h"
#include "world/map/MapSceneIslandHandler.h"

namespace Game::Map {

void RegisterMapComponentTypes() {
    MapManager::RegisterType();
    MapCamera::RegisterType();
    MapSceneIslandHandler::RegisterType();
    MapObjectBehaviour::RegisterType();
    MapLocationBehaviour::RegisterType();
    MapChapterShieldBehaviour::RegisterType();
    // Both hooks belong to the class, so setting them once serves each camera created later.
    MapCamera::ObjectTapped = [](Engine::GameObject& tapped) { OnMapObjectTapped(tapped); };
    MapCamera::PressPassesThroughUi = [](Engine::GameObject* selected) { return IsMapLocationMarker(selected); };
}

}  // namespace Game::Map
