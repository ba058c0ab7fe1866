#include "gamestate/commands/level/ContentCommands.h"

#include "gamestate/commands/level/LevelCommandSupport.h"

namespace Commands::Level {

using namespace Support;

SignReadCommand::SignReadCommand(ContentSign& content) {
    LogCommand("SignReadCommand");
    content.IsReadByPlayer = true;
}

SocketPuzzleFinishCombinationCommand::SocketPuzzleFinishCombinationCommand(ContentSocketPuzzleData& contentData) {
    LogCommand("SocketPuzzleFinishCombinationCommand");
    contentData.IsUnlocked = true;
}

BlockerChangedCommand::BlockerChangedCommand(ContentTileBlocker& content, bool isBlockerActive) {
    LogCommand("BlockerChangedCommand", DescriptionDetail(content));
    content.IsBlockerActive = isBlockerActive;
    MarkWalkableStale();
}

DecorationSetActiveCommand::DecorationSetActiveCommand(ContentDecoration& content, bool IsActivated) {
    LogCommand("DecorationSetActiveCommand", DescriptionDetail(content));
    content.IsActivated = IsActivated;
}

DecorationWaterSetActiveCommand::DecorationWaterSetActiveCommand(ContentDecorationWater& content, bool IsActivated) {
    LogCommand("DecorationWaterSetActiveCommand", DescriptionDetail(content));
    content.IsActivated = IsActivated;
}

DoorInteractCommand::DoorInteractCommand(ContentDoor& content) {
    LogCommand("DoorInteractCommand", DescriptionDetail(content));
    content.IsOpened = !content.IsOpened;
    content.IsUsedAtLeastOnce = true;
    MarkWalkableStale();
}

RoomSetVisibilityCommand::RoomSetVisibilityCommand(ContentRoom& content, bool isVisible) {
    // The line tells what the room was before.
    LogCommand("RoomSetVisibilityCommand", BoolDetail(content.IsVisible));
    content.IsVisible = isVisible;
}

NPCMoveCommand::NPCMoveCommand(int toX, int toY, ContentNPC& content) {
    LogCommand("NPCMoveCommand", TileDetail(toX, toY));
    content.TileX = toX;
    content.TileY = toY;
    MarkWalkableStale();
}

NPCSetLastStateCommand::NPCSetLastStateCommand(ContentNPC& content) {
    LogCommand("NPCSetLastStateCommand");
    content.StatesLastIndex = content.StatesIndex;
}

}  // namespace Commands::Level
