#pragma once
// Registers every component type of the user interface; the game's registration calls it once.
namespace UI {

void RegisterComponentTypes();

}  // namespace UI
