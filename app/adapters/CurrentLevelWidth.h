#pragma once
// The width tile ids count in: that of the level being played, from the game's levels model.
// Game::Boot installs it.
#include "frame/Utils/TilePos.h"

namespace Game {

Utils::ICurrentLevelWidth& CurrentLevelWidth();

}  // namespace Game
