#include "world/map/MapLocationOpener.h"

#include <memory>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "frame/AppContext.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/Models.h"
#include "ui/Popups/Dialogs/WarningPopup.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Screens/MapScreen.h"
#include "world/map/MapCamera.h"
#include "world/map/MapLocationBehaviour.h"

namespace Game::Map {

namespace {

constexpr float OPEN_LOCATION_BLOCK_SECONDS = 0.5f;

Engine::Routine OpenMapLocationRoutine(Engine::Handle<MapLocationBehaviour> location) {
    UI::Screens::MapScreen::BlockUI(true);
    MapCamera::AnimateToPositionX(0, location->transform()->position().x, false);
    co_await Engine::Wait::Seconds(OPEN_LOCATION_BLOCK_SECONDS);
    UI::Screens::MapScreen::BlockUI(false);
    if (!location || !AppContext::Definitions || !AppContext::Models) co_return;
    const int locationId = location->LocationId;
    if (location->GetLockStatus() == MapObjectBehaviour::LockStatus::Locked) {
        if (auto* popup = UI::Popups::PopupManager::GetPopup<UI::Popups::WarningPopup::WarningPopup>()) {
            auto config = std::make_shared<UI::Popups::WarningPopup::WarningPopupConfig>();
            config->TitleText = AppContext::Definitions->GetLocationDefinition(locationId).LocaName;
            config->MainText = "This location it not unlocked yet!";
            popup->Init(config);
        }
        co_return;
    }
    const auto* questline = AppContext::Models->QuestsModelReadOnly().GetQuestlineDefWhichIsInLocation(locationId);
    AppContext::StartGameLocation(locationId, questline ? questline->Id : 0, true);
}

}  // namespace

void OpenMapLocation(MapLocationBehaviour& location) {
    location.StartRoutine(OpenMapLocationRoutine(Engine::Handle<MapLocationBehaviour>(&location)));
}

}  // namespace Game::Map
