#pragma once

namespace Game::Look {

// The scene-look component types, and the room shaders that ship with the scenes.
void RegisterComponentTypes();

}  // namespace Game::Look
