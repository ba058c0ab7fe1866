// Where tile ids meet the current level: the width the game installs in the service table.
#include <stdexcept>

#include "frame/Utils/TilePos.h"
#include "frame/services/ServiceTable.h"

namespace Utils {

namespace {

class NoLevelWidth : public ICurrentLevelWidth {
public:
    int Width() override { return 0; }
};

}  // namespace

ICurrentLevelWidth& ICurrentLevelWidth::NullService() {
    static NoLevelWidth none;
    return none;
}

int TilePos::CurrentLevelWidth() {
    const int width = Service<ICurrentLevelWidth>().Width();
    if (width <= 0) throw std::logic_error("TilePos needs a current level");
    return width;
}

}  // namespace Utils
