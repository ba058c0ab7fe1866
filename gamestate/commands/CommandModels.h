#pragma once
// The models every command changes and the game data they read: what start-up put into the
// application object.
#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/Models.h"

namespace Commands {

// Throws std::logic_error when no models are there yet (a command issued before start-up).
Models& CurrentModels();
const Definition::Definitions& CurrentDefinitions();

}  // namespace Commands
