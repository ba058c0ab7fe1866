#pragma once
// The one place where the game wires itself into the engine at start-up: component
// registrations, the application object's flow and the level commands' neighbours. Called
// once, after the engine is set up and before the main scene loads (tests may call it again).
namespace Game {

void Boot();
// The game's component types, by the names the scene files use. Part of Boot.
void RegisterComponentTypes();

}  // namespace Game
