#pragma once
// The game's answers to what NPCs and signs show: the speech and sign popups of the user
// interface and the speech and emoticon bubbles of its bottom marker layer. The
// combination-lock popup is not built yet and keeps the stand-in's answer. Game::Boot
// installs these in the service table.
#include "level/npcs/ILevelTalkUi.h"

namespace Game::Level::Components {

ILevelTalkUi& GameLevelTalkUi();

}  // namespace Game::Level::Components
