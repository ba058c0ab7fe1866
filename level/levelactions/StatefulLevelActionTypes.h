#pragma once
// The scene registrations of the level actions that keep state or take time: the sequence,
// the speech, the NPC and player moves, stopping the player and the NPC's drag.
// Game::RegisterComponentTypes calls it after the puzzle pieces, whose action base it uses.
namespace Game::Level {

void RegisterStatefulLevelActionTypes();

}  // namespace Game::Level
