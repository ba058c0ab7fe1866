#pragma once
// What the commands work on. Every command has a constructor that takes a CommandContext
// first; the one without it (the game's call) runs on CommandContext::Current(): what start-up
// put into the application object, and the level neighbours from the service table.
#include "frame/Utils/DateTime.h"
#include "gamestate/commands/level/ILevelCommandNeighbours.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/Models.h"

namespace Commands {

struct CommandContext {
    Models& models;
    const Definition::Definitions& definitions;
    // What the level commands reach outside the models (the loaded level, its UI).
    Level::ILevelCommandNeighbours& levelNeighbours;
    // The game clock (AppContext::ServerTime).
    DateTime serverTime;

    // Throws std::logic_error when no models or game data are there yet (a command issued
    // before start-up).
    static CommandContext Current();
};

// Parts of CommandContext::Current().
Models& CurrentModels();
const Definition::Definitions& CurrentDefinitions();

}  // namespace Commands
