#pragma once
// A laser piece dragged along a straight path: like the block's move, but the piece's record
// follows it on every frame from the moment it enters the next tile, so its beams and those
// ending at it follow while it is still on its way; a source re-traces only at the end.
#include "actors/actions/DragMoveBase.h"

namespace Game::Level::Actors::Actions {

class ActionLaserMove : public DragMoveBase<ActionBaseLaser> {
public:
    ActionLaserMove(int x, int y, float speed, IActionable* actionableObject, IActionable* characterObject,
                    Pathfinding::ReadOnlyPath path);

protected:
    void OnMoveStarted() override;
    void OnStep(float dx, float dz) override;
    void BeforeArrival() override;
    void IssueMoveCommand(int fromX, int fromY, int toX, int toY) override;
};

}  // namespace Game::Level::Actors::Actions
