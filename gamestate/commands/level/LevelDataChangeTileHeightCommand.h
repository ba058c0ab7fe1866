#pragma once
// Raises or lowers tiles of the current level; objects standing on them follow.
// `newHeights[i]` is the new height of tile `tileIds[i]`.
#include <vector>

namespace Commands::Level {

class LevelDataChangeTileHeightCommand {
public:
    LevelDataChangeTileHeightCommand(const std::vector<int>& tileIds, const std::vector<float>& newHeights);
};

}  // namespace Commands::Level
