#pragma once
// The pure rules behind dragging a block or a laser piece, shared by the move actions, the
// possess actions and the controllers.
#include <string>

#include "actors/actions/IActionable.h"
#include "gamestate/models/levels/pathfinding/AStar.h"

namespace Game::Level::Actors {

// The character's animation for a move whose first tile is `next`: "Push" when it stands on
// the side the object moves away from, "Pull" when on the side it moves toward. Along X when
// `next` lies in the object's row, else along Y.
const std::string& PushOrPullAnimation(int nextX, int nextY, int objectX, int objectY, int characterX, int characterY);

// The tiles the object at (objectX, objectY) may be dragged to, with the character standing
// at (characterX, characterY) on its axis: each side's free run within the drag height, the
// character's side one tile short so it has room to step back.
Pathfinding::ReadOnlyPath DragCandidateTiles(int objectX, int objectY, int characterX, int characterY,
                                             bool isHorizontal, const Pathfinding::AStarGrid& grid);

// Whether the character in tile column `characterX` may take hold of an object in column
// `objectX` that drags along `direction`.
bool IsOnDragAxis(DragDirection direction, int characterX, int objectX);

// The yaw of the marker showing a refused hold: which axis the object allows.
float LockedMarkerYaw(DragDirection direction);

}  // namespace Game::Level::Actors
