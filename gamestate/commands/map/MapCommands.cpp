/*
 * Each command does its whole work in its constructor, on models taken from the context; the short
 * constructors only delegate with the current one. Closing and visiting the map work on two marks
 * in the player model: closing adds MAP_CLOSED, and visiting takes it away and adds
 * MAP_CHANGE_SEEN, which the quest finish commands remove again. The other two commands store a
 * location's rank and raise the chapter.
 */
#include "gamestate/commands/map/MapCommands.h"

#include "gamestate/commands/CommandModels.h"

#include <algorithm>

#include "frame/DebugLog.h"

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

LocationSeenCommand::LocationSeenCommand(std::int32_t locationId, std::int32_t lastRankSeen)
    : LocationSeenCommand(CommandContext::Current(), locationId, lastRankSeen) {}

LocationSeenCommand::LocationSeenCommand(const CommandContext& context, std::int32_t locationId,
                                         std::int32_t lastRankSeen) {
    DebugLog::Log("DEBUG - COMMAND - LocationSeenCommand " + std::to_string(locationId));
    auto& player = *context.models.PlayerModel;
    // Stored before the event is raised, so listeners that read the player find the new rank.
    player.AddLocationSeen(locationId, lastRankSeen);
    player.Events.OnLocationSeen.Raise();
}

UnlockChapterCommand::UnlockChapterCommand(std::int32_t chapter) : UnlockChapterCommand(CommandContext::Current(), chapter) {}

UnlockChapterCommand::UnlockChapterCommand(const CommandContext& context, std::int32_t chapter) {
    DebugLog::Log("DEBUG - COMMAND - UnlockChapterCommand " + std::to_string(chapter));
    auto& quests = *context.models.QuestsModel;
    quests.Chapter = std::max(quests.Chapter, chapter);
    auto& player = *context.models.PlayerModel;
    // Tests the argument, not the resulting chapter: with Chapter at 3, a call with 2 leaves 3 in
    // place but still adds chapter 2's event.
    if (chapter == 2) player.AddHappenedEvent(HappenedEventId::MAP_CHAPTER_2_UNLOCKED);
    if (chapter == 3) player.AddHappenedEvent(HappenedEventId::MAP_CHAPTER_3_UNLOCKED);
}

}  // namespace Commands::Map
