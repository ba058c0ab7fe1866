#include "gamestate/commands/map/MapCommands.h"

#include "gamestate/commands/CommandModels.h"

namespace Commands::Map {

MapClosedCommand::MapClosedCommand() : MapClosedCommand(CommandContext::Current()) {}

MapClosedCommand::MapClosedCommand(const CommandContext& context) {
    auto& player = *context.models.PlayerModel;
    player.AddHappenedEvent(HappenedEventId::MAP_CLOSED);
    player.MarkAllUnseenQuestsAsSeenOnMap();
}

MapVisitedCommand::MapVisitedCommand() : MapVisitedCommand(CommandContext::Current()) {}

MapVisitedCommand::MapVisitedCommand(const CommandContext& context) {
    auto& player = *context.models.PlayerModel;
    player.RemoveHappenedEvent(HappenedEventId::MAP_CLOSED);
    player.AddHappenedEvent(HappenedEventId::MAP_CHANGE_SEEN);
}

}  // namespace Commands::Map
