/*
 * Each action does its work in Execute and calls Complete before returning, so it takes no frames
 * of its own. The pieces are held through handles and looked up when the action runs, because they
 * may disappear while it waits in the queue; a missing piece skips the effect but still completes,
 * which keeps the queue moving. Showing a path first derives the drag axis from where the
 * character stands, then asks the level manager for the free tiles along it.
 */
#include "actors/actions/DragSmallActions.h"

#include "actors/ActorDraggable.h"
#include "actors/ActorLaser.h"
#include "actors/actions/ActionDraggableOnComplete.h"
#include "actors/actions/ActionSupport.h"
#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "frame/DebugLog.h"
#include "gamestate/commands/level/LaserCommands.h"
#include "level/core/LevelManager.h"
#include "level/lasers/LevelLaserBeamFilterBehaviour.h"
#include "level/lasers/LevelLaserBeamSenzorBehaviour.h"
#include "level/lasers/LevelLaserMirrorBehaviour.h"
#include "level/lasers/LevelLaserSourceBehaviour.h"

namespace Game::Level::Actors::Actions {

namespace {

// The offset is signed and measured from the object to the character along the chosen axis.
struct DragAxis {
    bool isHorizontal;
    int offset;
};

// The axis follows where the character stands: in the object's column it is vertical.
DragAxis AxisOf(const IActionable& object, const IActionable& character) {
    // An object on (5, 3) with the character on (5, 2) is vertical with offset -1; a character on
    // (4, 3) makes it horizontal with offset -1. The column test comes first, so sharing one tile
    // counts as vertical with offset 0.
    if (object.GetTileX() == character.GetTileX()) return {false, character.GetTileY() - object.GetTileY()};
    return {true, character.GetTileX() - object.GetTileX()};
}

Pathfinding::ReadOnlyPath Candidates(const IActionable& object, const DragAxis& axis) {
    LevelManager* hub = AppContext::LevelManager.Get();
    // Without a level manager the candidate list is empty, and the caller still passes it on to be
    // shown.
    if (!hub) return {};
    return hub->GetPossibleStraightPathAround(object.GetTileX(), object.GetTileY(), axis.isHorizontal, axis.offset,
                                              Constants::MAXIMUM_DRAGGABLE_HEIGHT);
}

}  // namespace

// An actionable of another type makes the cast null, and Execute then only completes. The player
// is kept as a raw pointer, so it has to outlive the queued action.
ActionDraggableShowPath::ActionDraggableShowPath(IActionable* actionableObject, IActionable* actorPlayer,
                                                 bool showPath)
    : _actorDraggable(dynamic_cast<ActorDraggable*>(actionableObject)), _actorPlayer(actorPlayer), _showPath(showPath) {}

void ActionDraggableShowPath::Execute() {
    DebugLog::Log("DEBUG - ACTION - ActionDraggableIdle - Start", false);
    isRunning = true;
    if (ActorDraggable* block = _actorDraggable.Get()) {
        // Showing needs a player, because the axis is taken from its position. Asked to show
        // without one, the action neither shows nor hides anything.
        if (_showPath && _actorPlayer) {
            _actorPlayer->PlayAnimation(Constants::PLAYER_ANIMATION_IDLE_HOLD);
            const DragAxis axis = AxisOf(*block, *_actorPlayer);
            block->ShowDragPath(Candidates(*block, axis), block->GetTileX(), block->GetTileY(), axis.isHorizontal);
        } else if (!_showPath) {
            block->HideDraggablePath();
        }
    }
    Complete();
}

// Follows the same pattern as the block's action, with the cast made once at construction.
ActionLaserShowPath::ActionLaserShowPath(IActionable* actionableObject, IActionable* actorPlayer, bool showPath)
    : _actorLaser(dynamic_cast<ActorLaser*>(actionableObject)), _actorPlayer(actorPlayer), _showPath(showPath) {}

void ActionLaserShowPath::Execute() {
    DebugLog::Log("DEBUG - ACTION - ActionLaserIdle - Start", false);
    isRunning = true;
    if (ActorLaser* piece = _actorLaser.Get()) {
        if (_showPath && _actorPlayer) {
            _actorPlayer->PlayAnimation(Constants::PLAYER_ANIMATION_IDLE_HOLD);
            const DragAxis axis = AxisOf(*piece, *_actorPlayer);
            // A piece that can only be turned has no tiles to go to.
            Pathfinding::ReadOnlyPath candidates = piece->IsDraggable() ? Candidates(*piece, axis) : Pathfinding::ReadOnlyPath{};
            // The call is made even with an empty list, so a piece that only turns still gets its
            // show request with the axis.
            piece->ShowDragPath(candidates, _actorPlayer->GetTileX(), _actorPlayer->GetTileY(), axis.isHorizontal);
        } else if (!_showPath) {
            piece->HideDraggablePath();
        }
    }
    Complete();
}

ActionLaserRotate::ActionLaserRotate(IActionable* actionableObject)
    : _actorLaser(dynamic_cast<ActorLaser*>(actionableObject)) {}

::RotationSide ActionLaserRotate::GetRotationSideAddedOne(::RotationSide rotation) {
    // The remainder wraps the last side to the first: 2 becomes 3, and 3 becomes 4 % 4 = 0. This
    // relies on the four sides being numbered 0 to 3.
    return static_cast<::RotationSide>((static_cast<int>(rotation) + 1) % 4);
}

void ActionLaserRotate::Execute() {
    ActorLaser* piece = _actorLaser.Get();
    DebugLog::Log("DEBUG - ACTION - ActionLaserRotate - Start [" + (piece ? piece->gameObject()->name() : std::string()) + "]",
                  false);
    isRunning = true;
    using namespace Components;
    using namespace Commands::Level;
    // The kinds are tried in turn and the first with content is turned. A null piece fails every
    // cast, and a kind without content falls through to the next test, so in both cases nothing is
    // turned.
    if (auto* senzor = dynamic_cast<LevelLaserBeamSenzorBehaviour*>(piece); senzor && senzor->Content) {
        // The command comes before the refresh: RefreshRotation is given no side, so the new
        // rotation has to be in place when it runs.
        LaserSenzorRotateCommand(*senzor->Content, GetRotationSideAddedOne(senzor->Content->Rotation));
        senzor->RefreshRotation();
    } else if (auto* mirror = dynamic_cast<LevelLaserMirrorBehaviour*>(piece); mirror && mirror->Content) {
        LaserMirrorRotateCommand(*mirror->Content, GetRotationSideAddedOne(mirror->Content->Rotation));
        mirror->RefreshRotation();
    } else if (auto* filter = dynamic_cast<LevelLaserBeamFilterBehaviour*>(piece); filter && filter->Content) {
        LaserFilterRotateCommand(*filter->Content, GetRotationSideAddedOne(filter->Content->Rotation));
        filter->RefreshRotation();
    } else if (auto* source = dynamic_cast<LevelLaserSourceBehaviour*>(piece); source && source->Content) {
        LaserSourceRotateCommand(*source->Content, GetRotationSideAddedOne(source->Content->Rotation));
        source->RefreshRotation();
        // Only the source needs this further refresh, after its own rotation has been brought up
        // to date.
        source->ForceRefreshAll();
    }
    // From here on the steps run whether or not a branch matched; only the notification needs a
    // live piece.
    SetWalkableDirty(false);
    if (piece) NotifyActorMoved(piece);
    Complete();
}

// Adds only a log line to the base completion. The piece is looked up again, and its name is left
// blank if it is gone.
void ActionLaserRotate::Complete() {
    ActorLaser* piece = _actorLaser.Get();
    DebugLog::Log(
        "DEBUG - ACTION - ActionLaserRotate - Complete [" + (piece ? piece->gameObject()->name() : std::string()) + "]",
        false);
    ActionBase::Complete();
}

// Takes the laser piece by its own type, so unlike the path actions it needs no cast.
ActionLaserShowRotateMarker::ActionLaserShowRotateMarker(ActorLaser* actorLaser, bool showMarker)
    : _actorLaser(actorLaser), _showMarker(showMarker) {}

void ActionLaserShowRotateMarker::Execute() {
    DebugLog::Log("DEBUG - ACTION - ActionLaserShowRotateMarker - Start", false);
    isRunning = true;
    if (ActorLaser* piece = _actorLaser.Get()) {
        if (_showMarker) {
            piece->ShowRotateMarker();
        } else {
            piece->HideRotateMarker();
        }
    }
    Complete();
}

void ActionDraggableOnComplete::Execute() {
    DebugLog::Log("DEBUG - ACTION - ActionDraggableOnComplete - Start", false);
    isRunning = true;
    // The callback is optional, and it runs before Complete, while the action is still marked as
    // running.
    if (_onCompleteCallback) _onCompleteCallback();
    Complete();
}

}  // namespace Game::Level::Actors::Actions
