#pragma once
// The game's answers to the level commands' questions (the loaded level's hub and the parts
// above the game state); Game::Boot installs them in the service table.
#include "gamestate/commands/level/ILevelCommandNeighbours.h"

namespace Game::Level {

Commands::Level::ILevelCommandNeighbours& GameLevelCommandNeighbours();

}  // namespace Game::Level
