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

// After the flight: a locked location says so, an open one starts its level.
void StartMapLocation(const Engine::Handle<MapLocationBehaviour>& location) {
    if (!location || !AppContext::Definitions || !AppContext::Models) return;
    const int locationId = location->LocationId;
    if (location->GetLockStatus() == MapObjectBehaviour::LockStatus::Locked) {
        if (auto* popup = UI::Popups::PopupManager::GetPopup<UI::Popups::WarningPopup::WarningPopup>()) {
            auto config = std::make_shared<UI::Popups::WarningPopup::WarningPopupConfig>();
            config->TitleText = AppContext::Definitions->GetLocationDefinition(locationId).LocaName;
            config->MainText = "This location it not unlocked yet!";
            popup->Init(config);
        }
        return;
    }
    const auto* questline = AppContext::Models->QuestsModelReadOnly().GetQuestlineDefWhichIsInLocation(locationId);
    AppContext::StartGameLocation(locationId, questline ? questline->Id : 0, true);
}

// A member, not a free function: clang 14 cannot emit a free coroutine under the sanitizer
// coverage of the fuzz builds ("Cannot represent a difference across sections"). It holds no
// state, so the routine outlives the object that started it safely.
struct OpenMapLocationRoutine {
    Engine::Routine operator()(Engine::Handle<MapLocationBehaviour> location) const;
};

Engine::Routine OpenMapLocationRoutine::operator()(Engine::Handle<MapLocationBehaviour> location) const {
    UI::Screens::MapScreen::BlockUI(true);
    MapCamera::AnimateToPositionX(0, location->transform()->position().x, false);
    co_await Engine::Wait::Seconds(OPEN_LOCATION_BLOCK_SECONDS);
    UI::Screens::MapScreen::BlockUI(false);
    StartMapLocation(location);
}

}  // namespace

void OpenMapLocation(MapLocationBehaviour& location) {
    location.StartRoutine(OpenMapLocationRoutine{}(Engine::Handle<MapLocationBehaviour>(&location)));
}

}  // namespace Game::Map
