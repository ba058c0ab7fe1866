/*
 * Adds a laser piece's behaviour to the shared drag movement: the piece is told when its movement
 * starts and ends, and its move command is already sent while it is crossing into a tile, not just
 * on arrival.
 */
#include "actors/actions/ActionLaserMove.h"

#include "actors/ActorLaser.h"
#include "actors/actions/ActionSupport.h"
#include "gamestate/commands/level/LaserCommands.h"
#include "gamestate/records/ContentRecords.h"

namespace Game::Level::Actors::Actions {

ActionLaserMove::ActionLaserMove(int x, int y, float speed, IActionable* actionableObject,
                                 IActionable* characterObject, Pathfinding::ReadOnlyPath path)
    : DragMoveBase("ActionLaserMove", "GhostLaserClone", x, y, speed, actionableObject, characterObject,
                   std::move(path)) {}

void ActionLaserMove::OnMoveStarted() {
    if (auto* piece = dynamic_cast<ActorLaser*>(_actionableObject)) {
        piece->Activated();
        piece->MovingStart();
    }
}

void ActionLaserMove::OnStep(float, float) {
    const int tileX = _actionableObject->GetTileX();
    const int tileY = _actionableObject->GetTileY();
    // The previous tile is not updated here, so from the moment the piece enters a new tile, each
    // step repeats the same move until those fields change.
    if (tileX == _prevX && tileY == _prevY) return;
    IssueMoveCommand(_prevX, _prevY, tileX, tileY);
    NotifyActorMoved(_actionableObject);
}

void ActionLaserMove::BeforeArrival() {
    // Only the last remaining tile ends the movement; on tiles before it the piece stays in its
    // moving state.
    if (_path.size() != 1) return;
    if (auto* piece = dynamic_cast<ActorLaser*>(_actionableObject)) piece->MovingEnd();
}

void ActionLaserMove::IssueMoveCommand(int fromX, int fromY, int toX, int toY) {
    auto record = _actionableObject->GetActorContent();
    ContentBase* character = CharacterContent();
    // Both records are passed by reference, so the command needs both to exist.
    if (!record || !character) return;
    Commands::Level::LaserMoveCommand(fromX, fromY, toX, toY, *record, *character);
    KeepCharacterRecordOnItsTile(toX, toY);
}

}  // namespace Game::Level::Actors::Actions
