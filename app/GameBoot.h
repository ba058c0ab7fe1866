#pragma once
// The one place where the game wires itself into the engine at start-up: component
// registrations, services and hooks. Called once, after the engine is set up and before
// the main scene loads.
namespace Game {

void Boot();
// The game's component types, by the names the scene files use. Part of Boot; tests that
// load the game's scenes call it themselves.
void RegisterComponentTypes();

}  // namespace Game
