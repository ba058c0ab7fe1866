#pragma once
// Digging one tile away: the tile's record is removed and counted, its energy becomes
// experience (with loot), and the location's star rank may rise, paying keys and, on
// completion, the location's rewards. `energy` is the tile's energy value.
#include "gamestate/records/ContentRecords.h"

namespace Commands {
struct CommandContext;
}

namespace Commands::Level {

class PlayerDigTileCommand {
public:
    static constexpr const char* LOCATION_COMPLETED_TITLE = "Location completed!";

    PlayerDigTileCommand(int x, int y, ContentTile& contentTile, int energy, bool IsWithLoot);
    PlayerDigTileCommand(const CommandContext& context, int x, int y, ContentTile& contentTile, int energy,
                         bool IsWithLoot);
};

}  // namespace Commands::Level
