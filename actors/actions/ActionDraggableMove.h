#pragma once
// A block dragged along a straight path by a character (the player, or an NPC in a scripted
// drag): one move command per tile reached; the ghost on the last tile shrinks as the block
// comes nearer, and a block whose record asks for it rolls as it goes.
#include "actors/actions/DragMoveBase.h"

namespace Game::Level::Actors::Actions {

class ActionDraggableMove : public DragMoveBase<ActionBaseDraggable> {
public:
    // `path`: the tiles to reach, nearest first, without the block's own tile.
    ActionDraggableMove(int x, int y, float speed, IActionable* actionableObject, IActionable* characterObject,
                        Pathfinding::ReadOnlyPath path);

    void Execute() override;

protected:
    void OnMoveStarted() override;
    void BeforeStep(Engine::Vector3 position) override;
    void OnStep(float dx, float dz) override;
    void IssueMoveCommand(int fromX, int fromY, int toX, int toY) override;

private:
    float _ghostDraggbaleOriginDistance = 0.0f;
};

}  // namespace Game::Level::Actors::Actions
