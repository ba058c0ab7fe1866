/*
 * Runs the opening sequence of the world map. Awake takes the AppContext slot, the map objects add
 * themselves to _mapObjects, and Start launches a routine that waits for the end of the frame
 * before using that list. The routine sorts the objects by x, applies their lock states, plays the
 * pending unlock animations one by one, finishes the open objects and initialises the map screen.
 * _sequenceDone is set last and keeps Escape inactive until then.
 */
#include "world/map/MapManager.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>

#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistration.h"
#include "frame/AppContext.h"
#include "frame/DebugLog.h"
#include "gamestate/commands/map/MapCommands.h"
#include "ui/Popups/PopupBase.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Screens/MapScreen.h"
#include "world/map/MapCamera.h"

namespace Game::Map {

namespace {

float MapObjectPositionXOf(const Engine::Handle<MapObjectBehaviour>& mapObject) {
    return mapObject ? mapObject->transform()->position().x : 0.0f;
}

// Throwing ends the routine before _sequenceDone is set.
[[noreturn]] void ThrowMapLockStatusOutOfRange() { throw std::out_of_range("MapObjectBehaviour.LockStatus"); }

}  // namespace

// The slot is filled here rather than in Start because map objects look it up in their own Start.
// Clearing the list must come before they register.
void MapManager::Awake() {
    AppContext::MapManager = this;
    _mapObjects.clear();
}

void MapManager::OnEnable() { Commands::Map::MapVisitedCommand(); }

void MapManager::OnDisable() { Commands::Map::MapClosedCommand(); }

void MapManager::Start() { StartRoutine(DoAllMapAnimations()); }

void MapManager::Update() {
    // Back to the level the player came from; not while a popup covers the map.
    if (_sequenceDone && Engine::Input::GetKeyDown("escape") && UI::Popups::PopupBase::GetOpenedPopupsCount() == 0)
        AppContext::StartGameLevel(AppContext::LevelToResume(), true, -1);
}

// Duplicates are not filtered, so an object should register once; a second entry would be
// sequenced again.
void MapManager::RegisterMapObject(MapObjectBehaviour* mapObject) { _mapObjects.emplace_back(mapObject); }

// Handles of destroyed objects can remain in the list, so each is tested before use.
MapObjectBehaviour* MapManager::GetMapObject(int locationId) const {
    for (const auto& mapObject : _mapObjects)
        if (mapObject && mapObject->GetLocationId() == locationId) return mapObject.Get();
    return nullptr;
}

Engine::Routine MapManager::DoAllMapAnimations() {
    // Gives the map objects starting in this frame the chance to register first.
    co_await Engine::Wait::EndOfFrame();
    // The first pass below uses the handles without testing them, which holds because dead ones
    // are removed here and nothing suspends in between.
    std::erase_if(_mapObjects, [](const auto& mapObject) { return !mapObject; });
    // Objects at the same x keep their registration order.
    std::stable_sort(_mapObjects.begin(), _mapObjects.end(),
                     [](const auto& a, const auto& b) { return MapObjectPositionXOf(a) < MapObjectPositionXOf(b); });
    // Starts at the leftmost object, then each open one replaces it, so the camera begins at the
    // rightmost open object. With open islands at 0 and 10 and a new one at 20, it begins at 10
    // and later swings to 20.
    float targetX = _mapObjects.empty() ? 0.0f : MapObjectPositionXOf(_mapObjects.front());
    std::vector<Engine::Handle<MapObjectBehaviour>> unlockQueue;
    for (const auto& mapObject : _mapObjects) {
        switch (mapObject->GetLockStatus()) {
        case MapObjectBehaviour::LockStatus::Locked:
            mapObject->Lock();
            if (mapObject->IsChapterShield()) MapCamera::SetCameraChapterLockPositionX(MapObjectPositionXOf(mapObject));
            break;
        case MapObjectBehaviour::LockStatus::UnlockAnimation:
            // A newly opened object is shown locked until its turn in the queue.
            mapObject->Lock();
            unlockQueue.push_back(mapObject);
            break;
        case MapObjectBehaviour::LockStatus::Unlocked:
            mapObject->Unlock();
            targetX = MapObjectPositionXOf(mapObject);
            break;
        default:
            ThrowMapLockStatusOutOfRange();
        }
    }
    MapCamera::SetCameraPositionX(targetX);
    for (const auto& mapObject : unlockQueue) {
        if (!mapObject) continue;
        MapCamera::AnimateToPositionX(0, MapObjectPositionXOf(mapObject), false);
        co_await Engine::Wait::Seconds(CameraMoveTime);
        // Tested again because the object can be destroyed while the routine waits for the camera.
        if (!mapObject) continue;
        DebugLog::Log("DEBUG - MAP - unlock animation of " + mapObject->name());
        mapObject->PlayUnlockAnimation();
        // The next object waits for this animation. With the default times of 1 and 2 seconds, two
        // new islands take about 6 seconds.
        co_await Engine::Wait::Seconds(UnlockAnimationTime);
    }
    for (const auto& mapObject : _mapObjects) {
        if (!mapObject) continue;
        switch (mapObject->GetLockStatus()) {
        case MapObjectBehaviour::LockStatus::Locked:
            break;
        // A location just animated can still report this status, since its seen record is sent
        // only by InitAfterUnlock.
        case MapObjectBehaviour::LockStatus::UnlockAnimation:
        case MapObjectBehaviour::LockStatus::Unlocked:
            mapObject->InitAfterUnlock();
            break;
        default:
            ThrowMapLockStatusOutOfRange();
        }
    }
    if (auto* screen = UI::Popups::PopupManager::GetPopup<UI::Screens::MapScreen>()) {
        auto config = std::make_shared<UI::Screens::MapScreenConfig>();
        // The screen may keep the callback longer than this manager lives; the handle then tests
        // false and the lookup returns no position.
        Engine::Handle<MapManager> self(this);
        config->MapObjectPositionX = [self](int locationId) -> std::optional<float> {
            MapObjectBehaviour* mapObject = self ? self->GetMapObject(locationId) : nullptr;
            if (mapObject == nullptr) return std::nullopt;
            return mapObject->transform()->position().x;
        };
        config->AnimateCameraToX = [](float x) { MapCamera::AnimateToPositionX(0, x, false); };
        screen->Init(config);
    }
    // Set even when there is no map screen, so Escape works then too.
    _sequenceDone = true;
}

void MapManager::RegisterType() {
    ENGINE_REGISTER_COMPONENT(MapManager, "Game.Map.MapManager", field("CameraMoveTime", &MapManager::CameraMoveTime),
                              field("UnlockAnimationTime", &MapManager::UnlockAnimationTime));
}

}  // namespace Game::Map
