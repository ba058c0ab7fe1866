// Where tile ids meet the levels model.
#include <stdexcept>

#include "frame/Utils/TilePos.h"

namespace Utils {

int TilePos::CurrentLevelWidth() {
    int width = 0;
    if (width <= 0) throw std::logic_error("TilePos needs a current level");
    return width;
}

}  // namespace Utils
