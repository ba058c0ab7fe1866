/*
 * Changes the records of draggable objects: their tile, their used flag and whether they can be
 * dragged. Moves and swaps go through two helpers that write the new tiles and then mark the
 * walkable data stale, while the two flag commands leave that data alone. Start and target tiles
 * come from the caller and are not compared with the positions in the records.
 */
#include "gamestate/commands/level/DraggableCommands.h"

#include "gamestate/commands/CommandModels.h"
#include "gamestate/commands/level/LevelCommandSupport.h"
#include "frame/services/ServiceTable.h"

namespace Commands::Level {

using namespace Support;

namespace {

// Puts the draggable on the target tile and, if a character is given, that character on the tile
// the draggable left. For a move from (3,4) to (3,5), the draggable ends on (3,5) and the
// character on (3,4).
void moveDraggable(ILevelCommandNeighbours& neighbours, int fromX, int fromY, int toX, int toY,
                   ContentBase& contentDraggable, ContentBase* contentCharacter) {
    LogCommand("DraggableMove", MoveDetail(fromX, fromY, toX, toY));
    contentDraggable.TileX = toX;
    contentDraggable.TileY = toY;
    // Null means that the object moves alone and no character record changes.
    if (contentCharacter) {
        contentCharacter->TileX = fromX;
        contentCharacter->TileY = fromY;
    }
    // One call after all the tiles are written covers both records, so a rebuild sees the finished
    // move.
    MarkWalkableStale(neighbours);
}

// Exchanges two draggables using the caller's tiles: with tileFrom (2,5) and tileTo (4,5),
// contentFrom ends on (4,5) and contentTo on (2,5). As the tiles come from the arguments and not
// the records, no temporary copy is needed, but they must match where the objects stand.
void swapDraggables(ILevelCommandNeighbours& neighbours, Utils::TilePos tileFrom, Utils::TilePos tileTo,
                    ContentDraggable& contentFrom, ContentDraggable& contentTo) {
    LogCommand("DraggableSwapCommand", MoveDetail(tileFrom.x, tileFrom.y, tileTo.x, tileTo.y));
    contentFrom.TileX = tileTo.x;
    contentFrom.TileY = tileTo.y;
    contentTo.TileX = tileFrom.x;
    contentTo.TileY = tileFrom.y;
    MarkWalkableStale(neighbours);
}

}  // namespace

DraggableActivateCommand::DraggableActivateCommand(int x, int y, ContentDraggable& content) {
    LogCommand("DraggableActivateCommand", TileDetail(x, y));
    // The coordinates serve only the log line; the object keeps its tile.
    content.IsUsedAtLeastOnce = true;
}
// Only the record changes: the context is not needed.
DraggableActivateCommand::DraggableActivateCommand(const CommandContext&, int x, int y, ContentDraggable& content)
    : DraggableActivateCommand(x, y, content) {}

DraggableMoveCommand::DraggableMoveCommand(int fromX, int fromY, int toX, int toY, ContentBase& contentDraggable,
                                           ContentBase* contentCharacter) {
    moveDraggable(Service<ILevelCommandNeighbours>(), fromX, fromY, toX, toY, contentDraggable, contentCharacter);
}
DraggableMoveCommand::DraggableMoveCommand(const CommandContext& context, int fromX, int fromY, int toX, int toY,
                                           ContentBase& contentDraggable, ContentBase* contentCharacter) {
    moveDraggable(context.levelNeighbours, fromX, fromY, toX, toY, contentDraggable, contentCharacter);
}

// The TilePos forms unpack into the coordinate forms, so both kinds of call share one path.
DraggableMoveCommand::DraggableMoveCommand(Utils::TilePos from, Utils::TilePos to, ContentBase& contentDraggable,
                                           ContentBase* contentCharacter)
    : DraggableMoveCommand(from.x, from.y, to.x, to.y, contentDraggable, contentCharacter) {}
DraggableMoveCommand::DraggableMoveCommand(const CommandContext& context, Utils::TilePos from, Utils::TilePos to,
                                           ContentBase& contentDraggable, ContentBase* contentCharacter)
    : DraggableMoveCommand(context, from.x, from.y, to.x, to.y, contentDraggable, contentCharacter) {}

DraggableSetIsDraggableCommand::DraggableSetIsDraggableCommand(ContentDraggable& content, bool isDraggable) {
    LogCommand("DraggableSetIsDraggableCommand", BoolDetail(isDraggable));
    // Affects only this flag: the move and swap helpers do not read it, so callers must test it
    // before they start a move.
    content.IsDraggable = isDraggable;
}
DraggableSetIsDraggableCommand::DraggableSetIsDraggableCommand(const CommandContext&, ContentDraggable& content,
                                                               bool isDraggable)
    : DraggableSetIsDraggableCommand(content, isDraggable) {}

DraggableSwapCommand::DraggableSwapCommand(Utils::TilePos tileFrom, Utils::TilePos tileTo,
                                           ContentDraggable& contentFrom, ContentDraggable& contentTo) {
    swapDraggables(Service<ILevelCommandNeighbours>(), tileFrom, tileTo, contentFrom, contentTo);
}
DraggableSwapCommand::DraggableSwapCommand(const CommandContext& context, Utils::TilePos tileFrom,
                                           Utils::TilePos tileTo, ContentDraggable& contentFrom,
                                           ContentDraggable& contentTo) {
    swapDraggables(context.levelNeighbours, tileFrom, tileTo, contentFrom, contentTo);
}

}  // namespace Commands::Level
