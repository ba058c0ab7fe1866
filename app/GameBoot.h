#pragma once
// The one place where the game wires itself into the engine at start-up: component
// registrations and every service a lower layer reaches in a higher one. Called once, after
// the engine is set up and before the main scene loads (tests may call it again).
namespace Game {

void Boot();
// The game's component types, by the names the scene files use. Part of Boot.
void RegisterComponentTypes();
// The game's services in the service table. Part of Boot.
void InstallServices();

}  // namespace Game
