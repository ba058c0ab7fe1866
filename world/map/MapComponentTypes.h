#pragma once
// The world map scene's component types, registered once at boot (bases before derived types).
namespace Game::Map {

void RegisterMapComponentTypes();

}  // namespace Game::Map
