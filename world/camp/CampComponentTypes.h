#pragma once

namespace Game::Camp {

// Registers the camp scene's component types and fills the links the UI layer has to the camp.
void RegisterCampComponentTypes();

}  // namespace Game::Camp
