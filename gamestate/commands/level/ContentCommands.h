#pragma once
// The small level commands that change one record of a placed object: signs, combination
// locks, tile blockers, decorations, water, doors, rooms and NPC positions. Each performs
// its whole change in its constructor; the records are the live ones of the current level.
#include "gamestate/records/ContentRecords.h"

namespace Commands {
struct CommandContext;
}

namespace Commands::Level {

// Each command also takes the context it works on first (its neighbours; the models where it
// needs them). Without one it runs on the running game's neighbours, or on
// CommandContext::Current() when it needs the models.

class SignReadCommand {
public:
    explicit SignReadCommand(ContentSign& content);
    SignReadCommand(const CommandContext& context, ContentSign& content);
};

class SocketPuzzleFinishCombinationCommand {
public:
    explicit SocketPuzzleFinishCombinationCommand(ContentSocketPuzzleData& contentData);
    SocketPuzzleFinishCombinationCommand(const CommandContext& context, ContentSocketPuzzleData& contentData);
};

class BlockerChangedCommand {
public:
    BlockerChangedCommand(ContentTileBlocker& content, bool isBlockerActive);
    BlockerChangedCommand(const CommandContext& context, ContentTileBlocker& content, bool isBlockerActive);
};

class DecorationSetActiveCommand {
public:
    DecorationSetActiveCommand(ContentDecoration& content, bool IsActivated);
    DecorationSetActiveCommand(const CommandContext& context, ContentDecoration& content, bool IsActivated);
};

class DecorationWaterSetActiveCommand {
public:
    DecorationWaterSetActiveCommand(ContentDecorationWater& content, bool IsActivated);
    DecorationWaterSetActiveCommand(const CommandContext& context, ContentDecorationWater& content, bool IsActivated);
};

// Opens a closed door and closes an open one.
class DoorInteractCommand {
public:
    explicit DoorInteractCommand(ContentDoor& content);
    DoorInteractCommand(const CommandContext& context, ContentDoor& content);
};

class RoomSetVisibilityCommand {
public:
    RoomSetVisibilityCommand(ContentRoom& content, bool isVisible);
    RoomSetVisibilityCommand(const CommandContext& context, ContentRoom& content, bool isVisible);
};

class NPCMoveCommand {
public:
    NPCMoveCommand(int toX, int toY, ContentNPC& content);
    NPCMoveCommand(const CommandContext& context, int toX, int toY, ContentNPC& content);
};

// The state the player last talked the NPC through is its current one.
class NPCSetLastStateCommand {
public:
    explicit NPCSetLastStateCommand(ContentNPC& content);
    NPCSetLastStateCommand(const CommandContext& context, ContentNPC& content);
};

}  // namespace Commands::Level
