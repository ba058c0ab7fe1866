/*
 * Applies changes to the records of trigger floors, levers, fluids and fluid valves. Commands that
 * need the neighbours have two constructors, one using the service table and one using the given
 * context, which meet in a shared helper. Commands that touch nothing but the record do their work
 * directly in the constructor without a context. Where an event is raised, it follows the record
 * change, so listeners read the new values. Fluid and valve changes also mark the walkable flags
 * stale.
 */
#include "gamestate/commands/level/TriggerCommands.h"

#include <string>

#include "gamestate/commands/CommandModels.h"
#include "gamestate/commands/level/LevelCommandSupport.h"
#include "frame/services/ServiceTable.h"

namespace Commands::Level {

using namespace Support;

namespace {

// Sets the floor to the requested value without comparing it with the old one, so activating an
// active floor still raises the event.
void activateFloor(ILevelCommandNeighbours& neighbours, ContentTriggerFloor& contentTriggerFloor, bool activate,
                   Game::Level::Components::LevelTriggerFloorBehaviour* triggerFloor) {
    LogCommand("LevelTriggerFloorActivateCommand");
    // Set on deactivation too, and no command here clears it again.
    contentTriggerFloor.IsUsedAtLeastOnce = true;
    contentTriggerFloor.IsActivated = activate;
    // The record is already updated at this point; without level events just the notice is
    // dropped.
    if (auto* events = neighbours.GetLevelEvents())
        events->OnTriggerFloorActivateChangedEvent.Raise({triggerFloor, activate});
}

// Toggles instead of taking a target value, so the result depends on the lever's current state:
// two calls in a row bring it back to where it started and raise two events, first with the
// flipped value and then with the original one. The lock flag is not consulted here.
void enableLever(ILevelCommandNeighbours& neighbours, ContentTriggerLever& content,
                 Game::Level::Components::LevelTriggerLeverBehaviour* lever) {
    LogCommand("LevelTriggerLeverEnableCommand", DescriptionDetail(content));
    content.IsUsedAtLeastOnce = true;
    content.IsActivated = !content.IsActivated;
    if (auto* events = neighbours.GetLevelEvents())
        events->OnTriggerLeverActivateChangedEvent.Raise({lever, content.IsActivated});
}

// The caller passes the component and not the record, so the record is fetched through the
// neighbours.
void lockLever(ILevelCommandNeighbours& neighbours, Game::Level::Components::LevelTriggerLeverBehaviour* lever,
               bool isLocked) {
    LogCommand("LevelTriggerLeverLockCommand");
    if (auto* content = neighbours.GetLeverContent(lever)) content->IsLocked = isLocked;
    // Runs after the flag is stored, and also when the lever has no record. Locking raises no
    // level event.
    neighbours.RefreshLeverActiveState(lever);
}

// Path queries have to notice the new fluid height, hence the stale mark. No event is raised, and
// an unchanged height still marks the flags.
void changeFluid(ILevelCommandNeighbours& neighbours, ContentFluid& content, float fluidHeight) {
    LogCommand("FluidChangeCommand", DescriptionDetail(content));
    content.FluidHeight = fluidHeight;
    MarkWalkableStale(neighbours);
}

// Stores the given index without a range check or a comparison with the current one. Choosing the
// same state again therefore marks the flags and raises the event once more.
void interactValve(ILevelCommandNeighbours& neighbours, ContentFluidValve& content, int stateIndexIndex,
                   Game::Level::Components::LevelFluidValveBehaviour* fluidValve) {
    LogCommand("FluidValveInteractCommand", DescriptionDetail(content) + " State: " + std::to_string(stateIndexIndex));
    content.IsUsedAtLeastOnce = true;
    content.CurrentStateIndex = stateIndexIndex;
    // Marked before the event, so a listener that asks for a path gets rebuilt flags.
    MarkWalkableStale(neighbours);
    if (auto* events = neighbours.GetLevelEvents())
        events->OnFluidValveStateChangedEvent.Raise({fluidValve, stateIndexIndex});
}

}  // namespace

LevelTriggerFloorActivateCommand::LevelTriggerFloorActivateCommand(
    ContentTriggerFloor& contentTriggerFloor, bool activate,
    Game::Level::Components::LevelTriggerFloorBehaviour* triggerFloor) {
    activateFloor(Service<ILevelCommandNeighbours>(), contentTriggerFloor, activate, triggerFloor);
}
LevelTriggerFloorActivateCommand::LevelTriggerFloorActivateCommand(
    const CommandContext& context, ContentTriggerFloor& contentTriggerFloor, bool activate,
    Game::Level::Components::LevelTriggerFloorBehaviour* triggerFloor) {
    activateFloor(context.levelNeighbours, contentTriggerFloor, activate, triggerFloor);
}

// Neither the neighbours nor an event are involved, so code that has to react to the lock must
// read IsLocked itself.
LevelTriggerFloorLockCommand::LevelTriggerFloorLockCommand(ContentTriggerFloor& contentTriggerFloor, bool isLocked) {
    LogCommand("LevelTriggerFloorLockCommand");
    contentTriggerFloor.IsLocked = isLocked;
}
// Only the record changes: the context is not needed.
LevelTriggerFloorLockCommand::LevelTriggerFloorLockCommand(const CommandContext&,
                                                           ContentTriggerFloor& contentTriggerFloor, bool isLocked)
    : LevelTriggerFloorLockCommand(contentTriggerFloor, isLocked) {}

// The lever is identified by its record and component; the unnamed tile id is kept in the
// signature but has no effect.
LevelTriggerLeverEnableCommand::LevelTriggerLeverEnableCommand(int, ContentTriggerLever& content,
                                                               Game::Level::Components::LevelTriggerLeverBehaviour* lever) {
    enableLever(Service<ILevelCommandNeighbours>(), content, lever);
}
LevelTriggerLeverEnableCommand::LevelTriggerLeverEnableCommand(const CommandContext& context, int,
                                                               ContentTriggerLever& content,
                                                               Game::Level::Components::LevelTriggerLeverBehaviour* lever) {
    enableLever(context.levelNeighbours, content, lever);
}

LevelTriggerLeverLockCommand::LevelTriggerLeverLockCommand(Game::Level::Components::LevelTriggerLeverBehaviour* lever,
                                                           bool isLocked) {
    lockLever(Service<ILevelCommandNeighbours>(), lever, isLocked);
}
LevelTriggerLeverLockCommand::LevelTriggerLeverLockCommand(const CommandContext& context,
                                                           Game::Level::Components::LevelTriggerLeverBehaviour* lever,
                                                           bool isLocked) {
    lockLever(context.levelNeighbours, lever, isLocked);
}

// Works one way: no command here sets IsOpened back to false, and opening an open lever changes
// nothing. IsActivated and IsLocked stay as they were.
LevelTriggerLeverOpenCommand::LevelTriggerLeverOpenCommand(ContentTriggerLever& content) {
    LogCommand("LevelTriggerLeverOpenCommand", DescriptionDetail(content));
    content.IsOpened = true;
}
// Only the record changes: the context is not needed.
LevelTriggerLeverOpenCommand::LevelTriggerLeverOpenCommand(const CommandContext&, ContentTriggerLever& content)
    : LevelTriggerLeverOpenCommand(content) {}

// The service is looked up at the moment of the call, so it must be registered before this form is
// used.
FluidChangeCommand::FluidChangeCommand(ContentFluid& content, int, float fluidHeight) {
    changeFluid(Service<ILevelCommandNeighbours>(), content, fluidHeight);
}
FluidChangeCommand::FluidChangeCommand(const CommandContext& context, ContentFluid& content, int, float fluidHeight) {
    changeFluid(context.levelNeighbours, content, fluidHeight);
}

FluidValveInteractCommand::FluidValveInteractCommand(ContentFluidValve& content, int, int stateIndexIndex,
                                                     Game::Level::Components::LevelFluidValveBehaviour* fluidValve) {
    interactValve(Service<ILevelCommandNeighbours>(), content, stateIndexIndex, fluidValve);
}
// Uses the neighbours of the given context, so the walkable mark and the event reach that context
// and not the one in the service table.
FluidValveInteractCommand::FluidValveInteractCommand(const CommandContext& context, ContentFluidValve& content, int,
                                                     int stateIndexIndex,
                                                     Game::Level::Components::LevelFluidValveBehaviour* fluidValve) {
    interactValve(context.levelNeighbours, content, stateIndexIndex, fluidValve);
}

}  // namespace Commands::Level
