#pragma once
// The scene registrations of the level world's core: the hub, the level helper, the
// component base and the components built on it here. Game::RegisterComponentTypes calls it.
namespace Game::Level {

void RegisterLevelComponentTypes();

}  // namespace Game::Level
