#pragma once
// The scene registrations of the level world's puzzle pieces (lasers, triggers, conditions,
// NPCs and signs, decorations and fluids, the draggable block, the combination lock) and of
// their designer records. Game::RegisterComponentTypes calls it.
namespace Game::Level {

void RegisterPuzzleComponentTypes();

}  // namespace Game::Level
