#pragma once
// The player reached a tile; an entrance there takes the player to the level it leads to.
#include "gamestate/records/ContentRecords.h"

namespace Commands::Level {

class PlayerMoveCommand {
public:
    PlayerMoveCommand(int fromX, int fromY, int toX, int toY, ContentPlayer& content);
};

}  // namespace Commands::Level
