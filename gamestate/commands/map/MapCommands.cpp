#include "gamestate/commands/map/MapCommands.h"

#include "gamestate/commands/CommandModels.h"

namespace Commands::Map {

MapClosedCommand::MapClosedCommand() {
    auto& player = *CurrentModels().PlayerModel;
    player.AddHappenedEvent(HappenedEventId::MAP_CLOSED);
    player.MarkAllUnseenQuestsAsSeenOnMap();
}

MapVisitedCommand::MapVisitedCommand() {
    auto& player = *CurrentModels().PlayerModel;
    player.RemoveHappenedEvent(HappenedEventId::MAP_CLOSED);
    player.AddHappenedEvent(HappenedEventId::MAP_CHANGE_SEEN);
}

}  // namespace Commands::Map
