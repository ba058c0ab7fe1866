#pragma once
// The game's answers to what NPCs and signs show: the speech and sign popups of the user
// interface. Speech bubbles, emoticon bubbles and the combination-lock popup are not built
// yet and keep the stand-in's answers. Game::Boot installs these with SetLevelTalkUi.
#include "level/npcs/ILevelTalkUi.h"

namespace Game::Level::Components {

ILevelTalkUi& GameLevelTalkUi();

}  // namespace Game::Level::Components
