#pragma once
// The world map's records: its visit flags, set when the map scene's manager is enabled and
// disabled, a location seen on the map and a chapter opened by its shield.
// Each also takes the context it works on; without one it runs on CommandContext::Current().
#include <cstdint>

namespace Commands {
struct CommandContext;
}

namespace Commands::Map {

class MapClosedCommand {
public:
    MapClosedCommand();
    explicit MapClosedCommand(const CommandContext& context);
};

// Also marks the map's changes as seen.
class MapVisitedCommand {
public:
    MapVisitedCommand();
    explicit MapVisitedCommand(const CommandContext& context);
};

// Updates or adds the player's seen record of the location and reports the visit.
class LocationSeenCommand {
public:
    LocationSeenCommand(std::int32_t locationId, std::int32_t lastRankSeen);
    LocationSeenCommand(const CommandContext& context, std::int32_t locationId, std::int32_t lastRankSeen);
};

// Raises the quests model's chapter (never lowers it); chapters 2 and 3 leave their map event.
class UnlockChapterCommand {
public:
    explicit UnlockChapterCommand(std::int32_t chapter);
    UnlockChapterCommand(const CommandContext& context, std::int32_t chapter);
};

}  // namespace Commands::Map
