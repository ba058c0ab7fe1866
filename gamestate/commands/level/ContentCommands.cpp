/*
 * Each command logs itself and then writes directly into the record it was given by reference.
 * Blockers, doors and NPC positions also mark the walkable data stale, so their work sits in
 * helpers that take the neighbours; the constructors only choose between the context's neighbours
 * and the service table's. The other commands touch nothing beyond the record, and their context
 * forms simply delegate to the plain ones.
 */
#include "gamestate/commands/level/ContentCommands.h"

#include "gamestate/commands/CommandModels.h"
#include "gamestate/commands/level/LevelCommandSupport.h"
#include "frame/services/ServiceTable.h"

namespace Commands::Level {

using namespace Support;

namespace {

// Stores the requested value even if the blocker already has it, so a repeated call still marks
// the walkable data stale.
void changeBlocker(ILevelCommandNeighbours& neighbours, ContentTileBlocker& content, bool isBlockerActive) {
    LogCommand("BlockerChangedCommand", DescriptionDetail(content));
    content.IsBlockerActive = isBlockerActive;
    // Comes after the write, so that whatever rebuilds the walkable data from here on reads the
    // new blocker value.
    MarkWalkableStale(neighbours);
}

void interactDoor(ILevelCommandNeighbours& neighbours, ContentDoor& content) {
    LogCommand("DoorInteractCommand", DescriptionDetail(content));
    // A toggle, not a set: two calls leave the door as it was, so run the command once for each
    // interaction.
    content.IsOpened = !content.IsOpened;
    // Set on closing as well as opening and not cleared here, so it still tells that the door was
    // used after it is shut again.
    content.IsUsedAtLeastOnce = true;
    MarkWalkableStale(neighbours);
}

// The target tile is taken as given, without a check against the level. Both coordinates are
// written before the walkable data is marked stale, so a rebuild does not see a half-moved NPC.
void moveNpc(ILevelCommandNeighbours& neighbours, int toX, int toY, ContentNPC& content) {
    LogCommand("NPCMoveCommand", TileDetail(toX, toY));
    content.TileX = toX;
    content.TileY = toY;
    MarkWalkableStale(neighbours);
}

}  // namespace

// Those that change only their record need nothing of the context.

SignReadCommand::SignReadCommand(ContentSign& content) {
    LogCommand("SignReadCommand");
    content.IsReadByPlayer = true;
}
SignReadCommand::SignReadCommand(const CommandContext&, ContentSign& content) : SignReadCommand(content) {}

SocketPuzzleFinishCombinationCommand::SocketPuzzleFinishCombinationCommand(ContentSocketPuzzleData& contentData) {
    LogCommand("SocketPuzzleFinishCombinationCommand");
    // Sets the flag without testing the combination; the caller decides when the puzzle is solved.
    contentData.IsUnlocked = true;
}
SocketPuzzleFinishCombinationCommand::SocketPuzzleFinishCombinationCommand(const CommandContext&,
                                                                           ContentSocketPuzzleData& contentData)
    : SocketPuzzleFinishCombinationCommand(contentData) {}

BlockerChangedCommand::BlockerChangedCommand(ContentTileBlocker& content, bool isBlockerActive) {
    changeBlocker(Service<ILevelCommandNeighbours>(), content, isBlockerActive);
}
BlockerChangedCommand::BlockerChangedCommand(const CommandContext& context, ContentTileBlocker& content,
                                             bool isBlockerActive) {
    changeBlocker(context.levelNeighbours, content, isBlockerActive);
}

DecorationSetActiveCommand::DecorationSetActiveCommand(ContentDecoration& content, bool IsActivated) {
    LogCommand("DecorationSetActiveCommand", DescriptionDetail(content));
    // Only the flag changes; unlike a blocker or a door, a decoration does not mark the walkable
    // data stale.
    content.IsActivated = IsActivated;
}
DecorationSetActiveCommand::DecorationSetActiveCommand(const CommandContext&, ContentDecoration& content,
                                                       bool IsActivated)
    : DecorationSetActiveCommand(content, IsActivated) {}

DecorationWaterSetActiveCommand::DecorationWaterSetActiveCommand(ContentDecorationWater& content, bool IsActivated) {
    LogCommand("DecorationWaterSetActiveCommand", DescriptionDetail(content));
    content.IsActivated = IsActivated;
}
DecorationWaterSetActiveCommand::DecorationWaterSetActiveCommand(const CommandContext&, ContentDecorationWater& content,
                                                                 bool IsActivated)
    : DecorationWaterSetActiveCommand(content, IsActivated) {}

DoorInteractCommand::DoorInteractCommand(ContentDoor& content) {
    interactDoor(Service<ILevelCommandNeighbours>(), content);
}
DoorInteractCommand::DoorInteractCommand(const CommandContext& context, ContentDoor& content) {
    interactDoor(context.levelNeighbours, content);
}

RoomSetVisibilityCommand::RoomSetVisibilityCommand(ContentRoom& content, bool isVisible) {
    // The line tells what the room was before.
    LogCommand("RoomSetVisibilityCommand", BoolDetail(content.IsVisible));
    // Must stay below the log call, which reads the old value from this same field.
    content.IsVisible = isVisible;
}
RoomSetVisibilityCommand::RoomSetVisibilityCommand(const CommandContext&, ContentRoom& content, bool isVisible)
    : RoomSetVisibilityCommand(content, isVisible) {}

NPCMoveCommand::NPCMoveCommand(int toX, int toY, ContentNPC& content) {
    moveNpc(Service<ILevelCommandNeighbours>(), toX, toY, content);
}
NPCMoveCommand::NPCMoveCommand(const CommandContext& context, int toX, int toY, ContentNPC& content) {
    moveNpc(context.levelNeighbours, toX, toY, content);
}

NPCSetLastStateCommand::NPCSetLastStateCommand(ContentNPC& content) {
    LogCommand("NPCSetLastStateCommand");
    // Copies the index as it is now; a later change of StatesIndex leaves this copy behind until
    // the command runs again.
    content.StatesLastIndex = content.StatesIndex;
}
NPCSetLastStateCommand::NPCSetLastStateCommand(const CommandContext&, ContentNPC& content)
    : NPCSetLastStateCommand(content) {}

}  // namespace Commands::Level
