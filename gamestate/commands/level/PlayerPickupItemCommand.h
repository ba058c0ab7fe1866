#pragma once
// The player takes a pickup: its materials go into the inventory, shown either in one
// warning popup or as markers flying from the pickup's tile.
#include "gamestate/records/ContentRecords.h"

namespace Commands {
struct CommandContext;
}

namespace Commands::Level {

class PlayerPickupItemCommand {
public:
    PlayerPickupItemCommand(int tileId, ContentPickup& content);
    PlayerPickupItemCommand(const CommandContext& context, int tileId, ContentPickup& content);
};

}  // namespace Commands::Level
