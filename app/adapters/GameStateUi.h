#pragma once
// The user interface's answers to the game state's questions (see Commands::IGameUi), and
// the saving indicator the save operations show. Popups not built yet (daily puzzle, special
// offer) log what they would show. Game::Boot installs both.
#include "frame/savegame/ISaveSource.h"
#include "gamestate/commands/GameUi.h"

namespace UI {

Commands::IGameUi& GameStateUi();
ISavingIndicator& SavingIndicator();

}  // namespace UI
