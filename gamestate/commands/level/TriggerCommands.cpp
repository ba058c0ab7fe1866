#include "gamestate/commands/level/TriggerCommands.h"

#include <string>

#include "gamestate/commands/level/LevelCommandSupport.h"

namespace Commands::Level {

using namespace Support;

LevelTriggerFloorActivateCommand::LevelTriggerFloorActivateCommand(
    ContentTriggerFloor& contentTriggerFloor, bool activate,
    Game::Level::Components::LevelTriggerFloorBehaviour* triggerFloor) {
    LogCommand("LevelTriggerFloorActivateCommand");
    contentTriggerFloor.IsUsedAtLeastOnce = true;
    contentTriggerFloor.IsActivated = activate;
    if (auto* events = LevelCommandNeighbours().GetLevelEvents())
        events->OnTriggerFloorActivateChangedEvent.Raise({triggerFloor, activate});
}

LevelTriggerFloorLockCommand::LevelTriggerFloorLockCommand(ContentTriggerFloor& contentTriggerFloor, bool isLocked) {
    LogCommand("LevelTriggerFloorLockCommand");
    contentTriggerFloor.IsLocked = isLocked;
}

LevelTriggerLeverEnableCommand::LevelTriggerLeverEnableCommand(int, ContentTriggerLever& content,
                                                               Game::Level::Components::LevelTriggerLeverBehaviour* lever) {
    LogCommand("LevelTriggerLeverEnableCommand", DescriptionDetail(content));
    content.IsUsedAtLeastOnce = true;
    content.IsActivated = !content.IsActivated;
    if (auto* events = LevelCommandNeighbours().GetLevelEvents())
        events->OnTriggerLeverActivateChangedEvent.Raise({lever, content.IsActivated});
}

LevelTriggerLeverLockCommand::LevelTriggerLeverLockCommand(Game::Level::Components::LevelTriggerLeverBehaviour* lever,
                                                           bool isLocked) {
    LogCommand("LevelTriggerLeverLockCommand");
    auto& neighbours = LevelCommandNeighbours();
    if (auto* content = neighbours.GetLeverContent(lever)) content->IsLocked = isLocked;
    neighbours.RefreshLeverActiveState(lever);
}

LevelTriggerLeverOpenCommand::LevelTriggerLeverOpenCommand(ContentTriggerLever& content) {
    LogCommand("LevelTriggerLeverOpenCommand", DescriptionDetail(content));
    content.IsOpened = true;
}

FluidChangeCommand::FluidChangeCommand(ContentFluid& content, int, float fluidHeight) {
    LogCommand("FluidChangeCommand", DescriptionDetail(content));
    content.FluidHeight = fluidHeight;
    MarkWalkableStale();
}

FluidValveInteractCommand::FluidValveInteractCommand(ContentFluidValve& content, int, int stateIndexIndex,
                                                     Game::Level::Components::LevelFluidValveBehaviour* fluidValve) {
    LogCommand("FluidValveInteractCommand", DescriptionDetail(content) + " State: " + std::to_string(stateIndexIndex));
    content.IsUsedAtLeastOnce = true;
    content.CurrentStateIndex = stateIndexIndex;
    MarkWalkableStale();
    if (auto* events = LevelCommandNeighbours().GetLevelEvents())
        events->OnFluidValveStateChangedEvent.Raise({fluidValve, stateIndexIndex});
}

}  // namespace Commands::Level
