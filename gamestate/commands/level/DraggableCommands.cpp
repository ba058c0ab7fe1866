#include "gamestate/commands/level/DraggableCommands.h"

#include "gamestate/commands/level/LevelCommandSupport.h"

namespace Commands::Level {

using namespace Support;

DraggableActivateCommand::DraggableActivateCommand(int x, int y, ContentDraggable& content) {
    LogCommand("DraggableActivateCommand", TileDetail(x, y));
    content.IsUsedAtLeastOnce = true;
}

DraggableMoveCommand::DraggableMoveCommand(int fromX, int fromY, int toX, int toY, ContentBase& contentDraggable,
                                           ContentBase* contentCharacter) {
    LogCommand("DraggableMove", MoveDetail(fromX, fromY, toX, toY));
    contentDraggable.TileX = toX;
    contentDraggable.TileY = toY;
    if (contentCharacter) {
        contentCharacter->TileX = fromX;
        contentCharacter->TileY = fromY;
    }
    MarkWalkableStale();
}

DraggableMoveCommand::DraggableMoveCommand(Utils::TilePos from, Utils::TilePos to, ContentBase& contentDraggable,
                                           ContentBase* contentCharacter)
    : DraggableMoveCommand(from.x, from.y, to.x, to.y, contentDraggable, contentCharacter) {}

DraggableSetIsDraggableCommand::DraggableSetIsDraggableCommand(ContentDraggable& content, bool isDraggable) {
    LogCommand("DraggableSetIsDraggableCommand", BoolDetail(isDraggable));
    content.IsDraggable = isDraggable;
}

DraggableSwapCommand::DraggableSwapCommand(Utils::TilePos tileFrom, Utils::TilePos tileTo,
                                           ContentDraggable& contentFrom, ContentDraggable& contentTo) {
    LogCommand("DraggableSwapCommand", MoveDetail(tileFrom.x, tileFrom.y, tileTo.x, tileTo.y));
    contentFrom.TileX = tileTo.x;
    contentFrom.TileY = tileTo.y;
    contentTo.TileX = tileFrom.x;
    contentTo.TileY = tileFrom.y;
    MarkWalkableStale();
}

}  // namespace Commands::Level
