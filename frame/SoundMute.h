#pragma once
// The settings dialog's way to make music and sounds follow the game-audio setting at once.
// The sound manager installs its refresh here; until then a refresh only logs.
#include <functional>

namespace SoundMute {

void Refresh();
// Null puts the logging stand-in back.
void SetRefresher(std::function<void()> refresh);

}  // namespace SoundMute
