#pragma once
// Raises or lowers tiles of the current level; objects standing on them follow.
// `newHeights[i]` is the new height of tile `tileIds[i]`.
#include <vector>

namespace Commands {
struct CommandContext;
}

namespace Commands::Level {

// Each command also takes the context it works on first (its neighbours; the models where it
// needs them). Without one it runs on the running game's neighbours, or on
// CommandContext::Current() when it needs the models.

class LevelDataChangeTileHeightCommand {
public:
    LevelDataChangeTileHeightCommand(const std::vector<int>& tileIds, const std::vector<float>& newHeights);
    LevelDataChangeTileHeightCommand(const CommandContext& context, const std::vector<int>& tileIds,
                                     const std::vector<float>& newHeights);
};

}  // namespace Commands::Level
