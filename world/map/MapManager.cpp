#include "world/map/MapManager.h"

#include "engine/scene/ComponentRegistration.h"

#include <memory>

#include "frame/AppContext.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Screens/MapScreen.h"

namespace Game::Map {

void MapManager::Awake() {
    AppContext::MapManager = this;
    _mapObjects.clear();
}

void MapManager::Start() {
    // The opening map animations play before this once the map has them.
    if (auto* screen = UI::Popups::PopupManager::GetPopup<UI::Screens::MapScreen>())
        screen->Init(std::make_shared<UI::Screens::MapScreenConfig>());
}

void MapManager::RegisterType() {
    ENGINE_REGISTER_COMPONENT(MapManager, "Game.Map.MapManager");
}

}  // namespace Game::Map
