#pragma once
// The world map's visit flags, set when the map scene's manager is enabled and disabled.
namespace Commands::Map {

class MapClosedCommand {
public:
    MapClosedCommand();
};

// Also marks the map's changes as seen.
class MapVisitedCommand {
public:
    MapVisitedCommand();
};

}  // namespace Commands::Map
