#pragma once
// The commands of trigger floors, levers and fluid valves. Those that change what a level
// condition watches raise the level's event for it after the change.
#include "gamestate/models/levels/LevelManagerEvent.h"
#include "gamestate/records/ContentRecords.h"

namespace Commands {
struct CommandContext;
}

namespace Commands::Level {

// Each command also takes the context it works on first (its neighbours; the models where it
// needs them). Without one it runs on the running game's neighbours, or on
// CommandContext::Current() when it needs the models.

class LevelTriggerFloorActivateCommand {
public:
    LevelTriggerFloorActivateCommand(ContentTriggerFloor& contentTriggerFloor, bool activate,
                                     Game::Level::Components::LevelTriggerFloorBehaviour* triggerFloor);
    LevelTriggerFloorActivateCommand(const CommandContext& context, ContentTriggerFloor& contentTriggerFloor,
                                     bool activate, Game::Level::Components::LevelTriggerFloorBehaviour* triggerFloor);
};

class LevelTriggerFloorLockCommand {
public:
    LevelTriggerFloorLockCommand(ContentTriggerFloor& contentTriggerFloor, bool isLocked);
    LevelTriggerFloorLockCommand(const CommandContext& context, ContentTriggerFloor& contentTriggerFloor,
                                 bool isLocked);
};

// Pulling the lever flips it; the tile id is not used.
class LevelTriggerLeverEnableCommand {
public:
    LevelTriggerLeverEnableCommand(int tileId, ContentTriggerLever& content,
                                   Game::Level::Components::LevelTriggerLeverBehaviour* lever);
    LevelTriggerLeverEnableCommand(const CommandContext& context, int tileId, ContentTriggerLever& content,
                                   Game::Level::Components::LevelTriggerLeverBehaviour* lever);
};

class LevelTriggerLeverLockCommand {
public:
    LevelTriggerLeverLockCommand(Game::Level::Components::LevelTriggerLeverBehaviour* lever, bool isLocked);
    LevelTriggerLeverLockCommand(const CommandContext& context,
                                 Game::Level::Components::LevelTriggerLeverBehaviour* lever, bool isLocked);
};

class LevelTriggerLeverOpenCommand {
public:
    explicit LevelTriggerLeverOpenCommand(ContentTriggerLever& content);
    LevelTriggerLeverOpenCommand(const CommandContext& context, ContentTriggerLever& content);
};

// The tile id is not used.
class FluidChangeCommand {
public:
    FluidChangeCommand(ContentFluid& content, int tileId, float fluidHeight);
    FluidChangeCommand(const CommandContext& context, ContentFluid& content, int tileId, float fluidHeight);
};

// The tile id is not used.
class FluidValveInteractCommand {
public:
    FluidValveInteractCommand(ContentFluidValve& content, int tileId, int stateIndexIndex,
                              Game::Level::Components::LevelFluidValveBehaviour* fluidValve);
    FluidValveInteractCommand(const CommandContext& context, ContentFluidValve& content, int tileId,
                              int stateIndexIndex, Game::Level::Components::LevelFluidValveBehaviour* fluidValve);
};

}  // namespace Commands::Level
