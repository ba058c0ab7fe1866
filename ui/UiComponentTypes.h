#pragma once
// Registers every component type of the user interface, each through its class's RegisterType
// (bases first); the game's registration calls it once.
namespace UI {

void RegisterComponentTypes();

}  // namespace UI
