#pragma once
// Stand-in for the sound player's one-shot sounds of level objects (the door, the chest
// tile), until the sound player exists: it only logs "DEBUG - SOUND - <clip>".
#include <string>

#include "frame/DebugLog.h"

namespace Game::Level::Components {

inline void PlayLevelSound(const std::string& clipName) { DebugLog::Log("DEBUG - SOUND - " + clipName); }

}  // namespace Game::Level::Components
