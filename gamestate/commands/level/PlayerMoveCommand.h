#pragma once
// The player reached a tile; an entrance there takes the player to the level it leads to.
#include "gamestate/records/ContentRecords.h"

namespace Commands {
struct CommandContext;
}

namespace Commands::Level {

// Each command also takes the context it works on first (its neighbours; the models where it
// needs them). Without one it runs on the running game's neighbours, or on
// CommandContext::Current() when it needs the models.

class PlayerMoveCommand {
public:
    PlayerMoveCommand(int fromX, int fromY, int toX, int toY, ContentPlayer& content);
    PlayerMoveCommand(const CommandContext& context, int fromX, int fromY, int toX, int toY, ContentPlayer& content);
};

}  // namespace Commands::Level
