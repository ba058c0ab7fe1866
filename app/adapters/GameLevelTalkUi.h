#pragma once
// The game's answers to what NPCs, signs and the combination lock show: the speech, sign and
// lock popups of the user interface and the speech and emoticon bubbles of its bottom marker
// layer. Game::Boot installs these in the service table.
#include "level/npcs/ILevelTalkUi.h"

namespace Game::Level::Components {

ILevelTalkUi& GameLevelTalkUi();

}  // namespace Game::Level::Components
