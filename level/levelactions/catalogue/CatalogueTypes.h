#pragma once

namespace Game::Level::LevelActions {

// The scene registrations of the one-shot level actions and of the effect templates they
// spawn. Called with the puzzle pieces' registrations, after the action base.
void RegisterLevelActionCatalogueTypes();

}  // namespace Game::Level::LevelActions
