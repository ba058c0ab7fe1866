/*
 * Adds a block's own behaviour to the shared drag movement of DragMoveBase: activation at the
 * start, a ghost whose scale follows the remaining distance, an optional roll, and the move
 * command for the block's record. Execute measures the starting distance that BeforeStep later
 * divides by.
 */
#include "actors/actions/ActionDraggableMove.h"

#include <algorithm>
#include <cmath>

#include "actors/ActorDraggable.h"
#include "engine/Transform.h"
#include "gamestate/commands/level/DraggableCommands.h"
#include "gamestate/records/ContentRecords.h"

namespace Game::Level::Actors::Actions {

ActionDraggableMove::ActionDraggableMove(int x, int y, float speed, IActionable* actionableObject,
                                         IActionable* characterObject, Pathfinding::ReadOnlyPath path)
    : DragMoveBase("ActionDraggableMove", "GhostDraggableClone", x, y, speed, actionableObject, characterObject,
                   std::move(path)) {}

void ActionDraggableMove::Execute() {
    DragMoveBase::Execute();
    // Measured once, after the base's Execute; without a ghost the distance stays 0 and BeforeStep
    // returns early.
    if (Engine::GameObject* ghost = _ghost.Get())
        _ghostDraggbaleOriginDistance =
            Engine::Vector3::Distance(_actionableObject->GetTransform()->position(), ghost->transform()->position());
}

void ActionDraggableMove::OnMoveStarted() {
    if (auto* block = dynamic_cast<ActorDraggable*>(_actionableObject)) block->Activated();
}

void ActionDraggableMove::BeforeStep(Engine::Vector3 position) {
    Engine::GameObject* ghost = _ghost.Get();
    if (!ghost) return;
    const float d = Engine::Vector3::Distance(position, ghost->transform()->position());
    // The scale runs from 1.0 at the starting distance through 0.9 halfway to 0.8 on arrival, and
    // is capped at 1.0 if the block is farther away.
    float k = std::min(1.0f, 0.8f + 0.2f * d / _ghostDraggbaleOriginDistance);
    if (!(k >= 0.0f)) k = 0.0f;  // also not-a-number
    ghost->transform()->SetLocalScale({k, k, k});
}

// Only the first child is turned, so the object's own rotation stays as it is. A step of 0.1 along
// x turns it by -10 degrees about z.
void ActionDraggableMove::OnStep(float dx, float dz) {
    auto record = std::dynamic_pointer_cast<ContentDraggable>(_actionableObject->GetActorContent());
    if (!record || !record->RotateOnDrag) return;
    Engine::Transform* object = _actionableObject->GetTransform();
    // 100 degrees per unit moved: the block rolls.
    if (Engine::Transform* body = object->GetChild(0)) body->Rotate({dz * 100.0f, 0.0f, -dx * 100.0f}, false);
}

void ActionDraggableMove::IssueMoveCommand(int fromX, int fromY, int toX, int toY) {
    auto record = _actionableObject->GetActorContent();
    if (!record) return;
    Commands::Level::DraggableMoveCommand(fromX, fromY, toX, toY, *record, CharacterContent());
    KeepCharacterRecordOnItsTile(toX, toY);
}

}  // namespace Game::Level::Actors::Actions
