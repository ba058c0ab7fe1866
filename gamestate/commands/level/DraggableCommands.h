#pragma once
// The commands of the draggable blocks: taking hold, moving one tile, swapping two blocks
// and switching whether a block may be dragged.
#include "frame/Utils/TilePos.h"
#include "gamestate/records/ContentRecords.h"

namespace Commands {
struct CommandContext;
}

namespace Commands::Level {

// Each command also takes the context it works on first (its neighbours; the models where it
// needs them). Without one it runs on the running game's neighbours, or on
// CommandContext::Current() when it needs the models.

class DraggableActivateCommand {
public:
    DraggableActivateCommand(int x, int y, ContentDraggable& content);
    DraggableActivateCommand(const CommandContext& context, int x, int y, ContentDraggable& content);
};

// The draggable goes to the target tile; the character dragging it, when given, steps onto
// the tile the draggable left.
class DraggableMoveCommand {
public:
    DraggableMoveCommand(int fromX, int fromY, int toX, int toY, ContentBase& contentDraggable,
                         ContentBase* contentCharacter);
    DraggableMoveCommand(const CommandContext& context, int fromX, int fromY, int toX, int toY,
                         ContentBase& contentDraggable, ContentBase* contentCharacter);
    DraggableMoveCommand(Utils::TilePos from, Utils::TilePos to, ContentBase& contentDraggable,
                         ContentBase* contentCharacter);
    DraggableMoveCommand(const CommandContext& context, Utils::TilePos from, Utils::TilePos to,
                         ContentBase& contentDraggable, ContentBase* contentCharacter);
};

class DraggableSetIsDraggableCommand {
public:
    DraggableSetIsDraggableCommand(ContentDraggable& content, bool isDraggable);
    DraggableSetIsDraggableCommand(const CommandContext& context, ContentDraggable& content, bool isDraggable);
};

class DraggableSwapCommand {
public:
    DraggableSwapCommand(Utils::TilePos tileFrom, Utils::TilePos tileTo, ContentDraggable& contentFrom,
                         ContentDraggable& contentTo);
    DraggableSwapCommand(const CommandContext& context, Utils::TilePos tileFrom, Utils::TilePos tileTo,
                         ContentDraggable& contentFrom, ContentDraggable& contentTo);
};

}  // namespace Commands::Level
