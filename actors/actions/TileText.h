#pragma once
#include <string>

namespace Game::Level::Actors::Actions {

// A tile as the action log lines write it: "[x, y]".
inline std::string TileText(int x, int y) { return "[" + std::to_string(x) + ", " + std::to_string(y) + "]"; }

}  // namespace Game::Level::Actors::Actions
