#pragma once
// The small level commands that change one record of a placed object: signs, combination
// locks, tile blockers, decorations, water, doors, rooms and NPC positions. Each performs
// its whole change in its constructor; the records are the live ones of the current level.
#include "gamestate/records/ContentRecords.h"

namespace Commands::Level {

class SignReadCommand {
public:
    explicit SignReadCommand(ContentSign& content);
};

class SocketPuzzleFinishCombinationCommand {
public:
    explicit SocketPuzzleFinishCombinationCommand(ContentSocketPuzzleData& contentData);
};

class BlockerChangedCommand {
public:
    BlockerChangedCommand(ContentTileBlocker& content, bool isBlockerActive);
};

class DecorationSetActiveCommand {
public:
    DecorationSetActiveCommand(ContentDecoration& content, bool IsActivated);
};

class DecorationWaterSetActiveCommand {
public:
    DecorationWaterSetActiveCommand(ContentDecorationWater& content, bool IsActivated);
};

// Opens a closed door and closes an open one.
class DoorInteractCommand {
public:
    explicit DoorInteractCommand(ContentDoor& content);
};

class RoomSetVisibilityCommand {
public:
    RoomSetVisibilityCommand(ContentRoom& content, bool isVisible);
};

class NPCMoveCommand {
public:
    NPCMoveCommand(int toX, int toY, ContentNPC& content);
};

// The state the player last talked the NPC through is its current one.
class NPCSetLastStateCommand {
public:
    explicit NPCSetLastStateCommand(ContentNPC& content);
};

}  // namespace Commands::Level
