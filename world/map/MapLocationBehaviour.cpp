/*
 * Works out from the game state whether a location island is locked, newly opened or already open,
 * and switches its objects to match. Start registers the island with the map manager, which reads
 * the lock status, calls Lock, Unlock or PlayUnlockAnimation, and calls InitAfterUnlock on open
 * islands at the end. That last step adds the marker and the highlight and sends the seen record.
 * The two created objects are kept in handles and destroyed with the island.
 */
#include "world/map/MapLocationBehaviour.h"

#include "engine/Transform.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Templates.h"
#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "gamestate/commands/map/MapCommands.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/Models.h"
#include "ui/Screens/MarkerBottomScreen.h"
#include "ui/Widgets/Markers/MapLocationMarkerBehaviour.h"
#include "world/map/MapCamera.h"
#include "world/map/MapManager.h"
#include "world/map/MapSceneIslandHandler.h"

namespace Game::Map {

namespace {

// Gives null when the game data is not there or no quest belongs to the location. A non-null
// result also proves that AppContext::Models is set, which the callers rely on when they use it
// without a test of their own.
const Model::Quests::IReadOnlyQuestModel* MapLocationQuestModel(int locationId) {
    if (!AppContext::Definitions || !AppContext::Models) return nullptr;
    const auto* quest = AppContext::Definitions->GetQuestDefinitionByLocationId(locationId);
    if (quest == nullptr) return nullptr;
    return AppContext::Models->QuestsModelReadOnly().GetQuestModel(quest->Id);
}

void SetMapLocationPartActive(const Engine::Handle<Engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

MapObjectBehaviour::LockStatus MapLocationBehaviour::GetLockStatus() const {
    const auto* quest = MapLocationQuestModel(LocationId);
    // An island without a quest counts as locked.
    if (quest == nullptr || quest->GetStatus() == QuestStatusState::LOCKED) return LockStatus::Locked;
    const auto& models = *AppContext::Models;
    // Either record is enough to skip the animation. A quest past LOCKED with neither a visited
    // level nor a seen record gives UnlockAnimation.
    if (models.LevelsModelReadOnly().IsVisitedAnyLevelInLocation(LocationId) ||
        models.PlayerModelReadOnly().IsSeenLastLocationOnMap(LocationId))
        return LockStatus::Unlocked;
    return LockStatus::UnlockAnimation;
}

void MapLocationBehaviour::Lock() {
    SetMapLocationPartActive(LockedState, true);
    SetMapLocationPartActive(UnlockedState, false);
    if (IslandHandler) IslandHandler->LevelPaths.SetLockedMaterial();
}

// The path dots change material at once in both cases; only a newly opened island also starts the
// handler's timed sequence.
void MapLocationBehaviour::UnlockInternal(bool isNewUnlocked) {
    SetMapLocationPartActive(LockedState, false);
    SetMapLocationPartActive(UnlockedState, true);
    if (!IslandHandler) return;
    IslandHandler->LevelPaths.SetUnlockedMaterial();
    if (isNewUnlocked) IslandHandler->Call_UnlockMe();
}

// The seen record is sent here, not when the status is first read, so a map closed before this
// point has not sent it.
void MapLocationBehaviour::InitAfterUnlock() {
    CreateLocationMarker();
    CreateHighlightParticles();
    SetAsSeenOnMap();
}

void MapLocationBehaviour::CreateLocationMarker() {
    // The callback captures nothing, so it does not depend on this island still existing when it
    // runs.
    auto* marker = UI::Screens::MarkerBottomScreen::CreateMapLocationMarker(
        transform()->position(), {0, 0, 0}, LocationId, transform(),
        [](float x) { MapCamera::AnimateToPositionX(0, x, false); });
    _mapLocationMarker = marker ? marker->gameObject() : nullptr;
}

void MapLocationBehaviour::CreateHighlightParticles() {
    const auto* quest = MapLocationQuestModel(LocationId);
    // Only a quest in the UNLOCKED status is highlighted; one in a later status gets no particles.
    if (quest == nullptr || quest->GetStatus() != QuestStatusState::UNLOCKED) return;
    const auto* questline = AppContext::Models->QuestsModelReadOnly().GetQuestlineDefWhichIsInLocation(LocationId);
    AppContext* app = AppContext::GetInstance();
    if (questline == nullptr || app == nullptr) return;
    const Engine::TemplateRef& highlight =
        questline->IsSideQuestline() ? app->MapLocationHighlightSidePrefab : app->MapLocationHighlightMainPrefab;
    if (highlight.Empty()) return;
    _highlightParticle = Engine::Instantiate(highlight, transform());
}

// Uses AppContext::Models without a test, so it must run only for an island whose status came out
// as not locked.
void MapLocationBehaviour::SetAsSeenOnMap() {
    Commands::Map::LocationSeenCommand(LocationId,
                                       AppContext::Models->LevelsModelReadOnly().GetLevelRankInLocation(LocationId));
}

void MapLocationBehaviour::Start() {
    // An island for another app version is hidden together with its path and never registered, so
    // the manager neither opens it nor moves the camera to it.
    if (!Constants::IsAppVersionValid(AppVersion)) {
        SetMapLocationPartActive(LockedState, false);
        SetMapLocationPartActive(UnlockedState, false);
        SetMapLocationPartActive(PathPoints, false);
        return;
    }
    if (MapManager* manager = AppContext::MapManager.Get()) manager->RegisterMapObject(this);
}

void MapLocationBehaviour::OnDestroy() {
    // A handle is empty if its object was never created, as for an island that stayed locked.
    if (_mapLocationMarker) Engine::Destroy(_mapLocationMarker.Get());
    if (_highlightParticle) Engine::Destroy(_highlightParticle.Get());
}

void MapLocationBehaviour::RegisterType() {
    using L = MapLocationBehaviour;
    ENGINE_REGISTER_DERIVED_COMPONENT(L, MapObjectBehaviour, "Game.Map.MapLocationBehaviour",
                                      field("AppVersion", &L::AppVersion), field("LocationId", &L::LocationId),
                                      field("LockedState", &L::LockedState), field("UnlockedState", &L::UnlockedState),
                                      field("PathPoints", &L::PathPoints), field("IslandHandler", &L::IslandHandler),
                                      field("Collider", &L::Collider));
}

}  // namespace Game::Map
