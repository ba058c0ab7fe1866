#pragma once
// The scene registrations of the design-time tools (level editor, its markers and theme, the
// creator helpers, developer notes). RegisterLevelComponentTypes calls it.
namespace Game::Level {

void RegisterLevelEditorComponentTypes();

}  // namespace Game::Level
