#pragma once
// The user interface's answers to the game state's questions (see Commands::IGameUi): the
// open-popup count and the loading screen are the real ones; the popups and markers that are
// not built yet log what they would show.
namespace UI {

// Installs the answers; the boot calls it once.
void InstallGameStateUi();

}  // namespace UI
