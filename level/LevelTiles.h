#pragma once
// Tile ids of world positions in the width of the level being played (the hub's model), so
// the puzzle pieces work wherever the hub's model comes from.
#include "engine/Math.h"

namespace Game::Level {

// -1 when no level is being played.
int TileIdOf(const Engine::Vector3& position);

}  // namespace Game::Level
