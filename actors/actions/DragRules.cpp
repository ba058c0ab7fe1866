/*
 * These functions keep no state and reduce a drag to one axis: the character's side of the object
 * decides the animation and which tiles are offered.
 */
#include "actors/actions/DragRules.h"

#include "frame/Constants.h"

namespace Game::Level::Actors {

const std::string& PushOrPullAnimation(int nextX, int nextY, int objectX, int objectY, int characterX,
                                       int characterY) {
    // From here only the coordinate along the move counts: a is the next tile, o the object, c the
    // character.
    const bool alongX = nextY == objectY;
    const int a = alongX ? nextX : nextY;
    const int o = alongX ? objectX : objectY;
    const int c = alongX ? characterX : characterY;
    // With the object on 5 moving to 6, a character on 4 pushes and one on 6 pulls. Moving to 4
    // reverses this: a character on 6 pushes.
    const bool push = (o < a && c < o) || (o >= a && c >= o);
    return push ? Constants::PLAYER_ANIMATION_PUSH : Constants::PLAYER_ANIMATION_PULL;
}

Pathfinding::ReadOnlyPath DragCandidateTiles(int objectX, int objectY, int characterX, int characterY,
                                             bool isHorizontal, const Pathfinding::AStarGrid& grid) {
    // The sign tells the side: a character on 4 beside an object on 5 gives -1.
    const int side = isHorizontal ? characterX - objectX : characterY - objectY;
    return Pathfinding::AStar::GetPossibleStraightPathAround(objectX, objectY, isHorizontal, side, grid,
                                                             Constants::MAXIMUM_DRAGGABLE_HEIGHT);
}

bool IsOnDragAxis(DragDirection direction, int characterX, int objectX) {
    switch (direction) {
        case DragDirection::ALL: return true;
        // Only columns are compared; rows play no part in the answer.
        case DragDirection::HORIZONTAL: return characterX != objectX;
        case DragDirection::VERTICAL: return characterX == objectX;
    }
    // Reached only by a value outside the enumeration, which is refused.
    return false;
}

float LockedMarkerYaw(DragDirection direction) { return direction == DragDirection::HORIZONTAL ? 90.0f : 0.0f; }

}  // namespace Game::Level::Actors
