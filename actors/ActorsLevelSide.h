#pragma once
// The actors' side as the level hub reaches it: a fresh input router per level, the level
// camera's reset and focus, and the player's walk from the entrance it arrived through.
// Game::Boot installs it in the service table.
#include "level/core/ILevelActors.h"

namespace Game::Level::Actors {

ILevelActors& GameLevelActors();

}  // namespace Game::Level::Actors

namespace Game::Level::Controls {
class ControlActors;
}

namespace Game::Level::Actors {
// The input router inside what CreateControls made; null for anything else.
Controls::ControlActors* RouterOf(ILevelControls* controls);
}  // namespace Game::Level::Actors
