#pragma once
// The commands of trigger floors, levers and fluid valves. Those that change what a level
// condition watches raise the level's event for it after the change.
#include "gamestate/models/levels/LevelManagerEvent.h"
#include "gamestate/records/ContentRecords.h"

namespace Commands::Level {

class LevelTriggerFloorActivateCommand {
public:
    LevelTriggerFloorActivateCommand(ContentTriggerFloor& contentTriggerFloor, bool activate,
                                     Game::Level::Components::LevelTriggerFloorBehaviour* triggerFloor);
};

class LevelTriggerFloorLockCommand {
public:
    LevelTriggerFloorLockCommand(ContentTriggerFloor& contentTriggerFloor, bool isLocked);
};

// Pulling the lever flips it; the tile id is not used.
class LevelTriggerLeverEnableCommand {
public:
    LevelTriggerLeverEnableCommand(int tileId, ContentTriggerLever& content,
                                   Game::Level::Components::LevelTriggerLeverBehaviour* lever);
};

class LevelTriggerLeverLockCommand {
public:
    LevelTriggerLeverLockCommand(Game::Level::Components::LevelTriggerLeverBehaviour* lever, bool isLocked);
};

class LevelTriggerLeverOpenCommand {
public:
    explicit LevelTriggerLeverOpenCommand(ContentTriggerLever& content);
};

// The tile id is not used.
class FluidChangeCommand {
public:
    FluidChangeCommand(ContentFluid& content, int tileId, float fluidHeight);
};

// The tile id is not used.
class FluidValveInteractCommand {
public:
    FluidValveInteractCommand(ContentFluidValve& content, int tileId, int stateIndexIndex,
                              Game::Level::Components::LevelFluidValveBehaviour* fluidValve);
};

}  // namespace Commands::Level
