#pragma once
// The game's answers to the quest commands: the rewards popup through the popup manager, the
// analytics event through the analytics stand-in until the analytics are built. Game::Boot
// installs them in the service table.
#include "gamestate/commands/quest/IQuestCommandNeighbours.h"

namespace UI::Popups {

Commands::Quest::IQuestCommandNeighbours& GameQuestCommandNeighbours();

}  // namespace UI::Popups
