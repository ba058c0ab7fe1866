#include "actors/ActorLaser.h"

#include "actors/ActorDraggable.h"
#include "actors/ActorsUi.h"
#include "engine/GameObject.h"
#include "frame/AppContext.h"
#include "level/core/LevelManager.h"
#include "frame/services/ServiceTable.h"

namespace Game::Level::Actors {

void ActorLaser::ShowDragPath(const std::vector<const Pathfinding::IAStarNodeReadOnly*>& path, int centerX,
                              int centerY, bool isHorizontal) {
    // The laser's markers carry no point position.
    _pathShowingObjects = ShowDragPathMarkers(path, centerX, centerY, isHorizontal, std::nullopt, _draggbaleMaterial);
}

void ActorLaser::HideDraggablePath() { HideDragPathMarkers(_pathShowingObjects); }

void ActorLaser::ShowRotateMarker() {
    HideRotateMarker();
    _laserRotateMarker = Service<IActorsUi>().CreateLaserRotateMarker(transform());
}

void ActorLaser::HideRotateMarker() {
    if (Engine::GameObject* marker = _laserRotateMarker.Get()) Engine::Destroy(marker);
    _laserRotateMarker.Reset();
}

void ActorLaser::Init() {
    ActorBase::Init();
    if (auto* hub = AppContext::LevelManager.Get()) hub->RegisterActorLaser(this);
    if (IsRotationable() && ShowRotationMarker) ShowRotateMarker();
}

void ActorLaser::OnDestroy() {
    if (auto* hub = AppContext::LevelManager.Get()) hub->UnregisterActorLaser(this);
    _actionQueue.ClearQueue(true);
    HideRotateMarker();
    ActorBase::OnDestroy();
}

}  // namespace Game::Level::Actors
