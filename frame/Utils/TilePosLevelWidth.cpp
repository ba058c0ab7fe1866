// Where tile ids meet the current level: the game installs a source that reads the current
// level's model (Game::Boot).
#include <functional>
#include <stdexcept>
#include <utility>

#include "frame/Utils/TilePos.h"

namespace Utils {

namespace {

std::function<int()>& widthSource() {
    static std::function<int()> source;
    return source;
}

}  // namespace

void TilePos::SetCurrentLevelWidthSource(std::function<int()> source) { widthSource() = std::move(source); }

int TilePos::CurrentLevelWidth() {
    const auto& source = widthSource();
    int width = source ? source() : 0;
    if (width <= 0) throw std::logic_error("TilePos needs a current level");
    return width;
}

}  // namespace Utils
