#pragma once
// The world map's visit flags, set when the map scene's manager is enabled and disabled.
// Each also takes the context it works on; without one it runs on CommandContext::Current().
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

}  // namespace Commands::Map
