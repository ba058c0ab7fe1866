#include "actors/ActorLaser.h"

#include "actors/ActorDraggable.h"

namespace Game::Level::Actors {

void ActorLaser::ShowDragPath(const std::vector<const Pathfinding::IAStarNodeReadOnly*>& path, int centerX,
                              int centerY, bool isHorizontal) {
    // The laser's markers carry no point position.
    _pathShowingObjects = ShowDragPathMarkers(path, centerX, centerY, isHorizontal, std::nullopt, _draggbaleMaterial);
}

void ActorLaser::HideDraggablePath() { HideDragPathMarkers(_pathShowingObjects); }

void ActorLaser::OnDestroy() {
    _actionQueue.ClearQueue(true);
    HideRotateMarker();
}

}  // namespace Game::Level::Actors
