/*
 * Changes the records of laser pieces on behalf of short-lived command objects: constructing a
 * command is running it, and nothing is kept in the object afterwards. Turning and the draggable
 * and rotatable switches go through three templates shared by the four kinds of piece, so a log
 * line and a field write are the whole job. Moving a piece is the one command here that reaches
 * beyond the records, telling the level neighbours that walkability has to be worked out again.
 * The constructors taking a context delegate to the plain ones, except for the move, which uses
 * the context's neighbours.
 */
#include "gamestate/commands/level/LaserCommands.h"

#include "gamestate/commands/CommandModels.h"
#include "gamestate/commands/level/LevelCommandSupport.h"
#include "frame/services/ServiceTable.h"

namespace Commands::Level {

using namespace Support;

namespace {

// Works for any record with an assignable Rotation member, so the four laser records need no
// common laser base. The new side replaces the old one outright; it is a target, not a step to
// add. The command name is passed in because the template cannot tell which command called it.
template <class Content>
void rotate(const char* name, Content& content, RotationSide side) {
    // Logged before the write, with the side being set: turning to RIGHT ends the line with "
    // [RIGHT]", whatever the piece faced before.
    LogCommand(name, SideDetail(side));
    content.Rotation = side;
}

// Writes the flag without comparing it to the old value, so setting the same value twice is
// harmless but logs twice. Walkability is not marked stale, since no tile position changes.
template <class Content>
void setDraggable(const char* name, Content& content, bool isDraggable) {
    LogCommand(name, BoolDetail(isDraggable));
    content.IsDraggable = isDraggable;
}

// Independent of the draggable flag: a piece may be turned, dragged, both or neither. Changing
// this flag leaves the current Rotation as it is.
template <class Content>
void setRotationable(const char* name, Content& content, bool isRotateable) {
    LogCommand(name, BoolDetail(isRotateable));
    content.IsRotateable = isRotateable;
}

// Shared by both move constructors, which differ just in the neighbours they hand in. The tiles
// come from the caller and are not compared with the positions in the records, so the caller must
// pass the tile the piece really stands on and must have checked that the move is allowed.
void moveLaser(ILevelCommandNeighbours& neighbours, int fromX, int fromY, int toX, int toY, ContentBase& contentLaser,
               ContentBase& contentCharacter) {
    LogCommand("LaserMoveCommand", MoveDetail(fromX, fromY, toX, toY));
    // For a move from (3, 4) to (4, 4) the piece ends on (4, 4) and the character on (3, 4). The
    // character's own previous tile is not read, so it lands there from wherever it stood.
    contentLaser.TileX = toX;
    contentLaser.TileY = toY;
    contentCharacter.TileX = fromX;
    contentCharacter.TileY = fromY;
    // Comes after both records hold their new tiles, so that a refresh triggered by this call sees
    // the finished move and not half of it.
    MarkWalkableStale(neighbours);
}

}  // namespace

LaserFilterRotateCommand::LaserFilterRotateCommand(ContentLaserFilter& content, RotationSide side) {
    rotate("LaserFilterRotateCommand", content, side);
}
LaserMirrorRotateCommand::LaserMirrorRotateCommand(ContentLaserMirror& content, RotationSide side) {
    rotate("LaserMirrorRotateCommand", content, side);
}
LaserSenzorRotateCommand::LaserSenzorRotateCommand(ContentLaserSenzor& content, RotationSide side) {
    rotate("LaserSenzorRotateCommand", content, side);
}
// Writes the source's Rotation alone; the SourceSide of its beams in LaserSourceData stays as it
// was.
LaserSourceRotateCommand::LaserSourceRotateCommand(ContentLaserSource& content, RotationSide side) {
    rotate("LaserSourceRotateCommand", content, side);
}

// The draggable commands differ in record type and logged name; a change to the shared behaviour
// belongs in setDraggable.
LaserFilterSetDraggableCommand::LaserFilterSetDraggableCommand(ContentLaserFilter& content, bool isDraggable) {
    setDraggable("LaserFilterSetDraggableCommand", content, isDraggable);
}
LaserMirrorSetDraggableCommand::LaserMirrorSetDraggableCommand(ContentLaserMirror& content, bool isDraggable) {
    setDraggable("LaserMirrorSetDraggableCommand", content, isDraggable);
}
LaserSenzorSetDraggableCommand::LaserSenzorSetDraggableCommand(ContentLaserSenzor& content, bool isDraggable) {
    setDraggable("LaserSenzorSetDraggableCommand", content, isDraggable);
}
LaserSourceSetDraggableCommand::LaserSourceSetDraggableCommand(ContentLaserSource& content, bool isDraggable) {
    setDraggable("LaserSourceSetDraggableCommand", content, isDraggable);
}

LaserFilterSetRotationableCommand::LaserFilterSetRotationableCommand(ContentLaserFilter& content, bool isRotateable) {
    setRotationable("LaserFilterSetRotationableCommand", content, isRotateable);
}
LaserMirrorSetRotationableCommand::LaserMirrorSetRotationableCommand(ContentLaserMirror& content, bool isRotateable) {
    setRotationable("LaserMirrorSetRotationableCommand", content, isRotateable);
}
LaserSenzorSetRotationableCommand::LaserSenzorSetRotationableCommand(ContentLaserSenzor& content, bool isRotateable) {
    setRotationable("LaserSenzorSetRotationableCommand", content, isRotateable);
}
LaserSourceSetRotationableCommand::LaserSourceSetRotationableCommand(ContentLaserSource& content, bool isRotateable) {
    setRotationable("LaserSourceSetRotationableCommand", content, isRotateable);
}

// Stores the state in the record and does nothing further: no level event is raised from here. The
// log line carries the name without the new value.
LaserSenzorSetActiveCommand::LaserSenzorSetActiveCommand(ContentLaserSenzor& content, bool isActive) {
    LogCommand("LaserSenzorSetActiveCommand");
    content.IsActive = isActive;
}

// Looks the neighbours up in the service table at the moment of the move, so it uses whichever are
// installed then.
LaserMoveCommand::LaserMoveCommand(int fromX, int fromY, int toX, int toY, ContentBase& contentLaser,
                                   ContentBase& contentCharacter) {
    moveLaser(Service<ILevelCommandNeighbours>(), fromX, fromY, toX, toY, contentLaser, contentCharacter);
}
// Takes the neighbours from the context and leaves the service table alone, which lets a test
// observe the walkability call with a fake.
LaserMoveCommand::LaserMoveCommand(const CommandContext& context, int fromX, int fromY, int toX, int toY,
                                   ContentBase& contentLaser, ContentBase& contentCharacter) {
    moveLaser(context.levelNeighbours, fromX, fromY, toX, toY, contentLaser, contentCharacter);
}

// Marks the source as used and leaves its beams untouched. No command here sets the flag back to
// false, so repeating the command changes nothing.
LaserSourceActivateCommand::LaserSourceActivateCommand(ContentLaserSource& content) {
    LogCommand("LaserSourceActivateCommand");
    content.IsUsedAtLeastOnce = true;
}

// Switching a beam off counts as use too, because the flag is set before isActivate is looked at.
LaserSourceBeamActivateCommand::LaserSourceBeamActivateCommand(ContentLaserSource& content, RotationSide rotationSide,
                                                               bool isActivate) {
    LogCommand("LaserSourceBeamActivateCommand", " [" + SideName(rotationSide) + ": " + BoolText(isActivate) + "]");
    content.IsUsedAtLeastOnce = true;
    // A source without beam data still keeps the used flag set above; there is just nothing to
    // switch.
    if (!content.LaserSourceData) return;
    // Runs through the whole list without stopping at the first match, since several beams may
    // share a side. With beams on FRONT, LEFT and FRONT, a call for FRONT changes the first and
    // third. The loop takes references so that the writes reach the record and not copies.
    for (auto& beam : *content.LaserSourceData)
        if (beam.SourceSide == rotationSide) beam.IsActive = isActivate;
}

// Those that change only their record need nothing of the context.
LaserFilterRotateCommand::LaserFilterRotateCommand(const CommandContext&, ContentLaserFilter& content,
                                                   RotationSide side)
    : LaserFilterRotateCommand(content, side) {}
LaserMirrorRotateCommand::LaserMirrorRotateCommand(const CommandContext&, ContentLaserMirror& content,
                                                   RotationSide side)
    : LaserMirrorRotateCommand(content, side) {}
LaserSenzorRotateCommand::LaserSenzorRotateCommand(const CommandContext&, ContentLaserSenzor& content,
                                                   RotationSide side)
    : LaserSenzorRotateCommand(content, side) {}
LaserSourceRotateCommand::LaserSourceRotateCommand(const CommandContext&, ContentLaserSource& content,
                                                   RotationSide side)
    : LaserSourceRotateCommand(content, side) {}
LaserFilterSetDraggableCommand::LaserFilterSetDraggableCommand(const CommandContext&, ContentLaserFilter& content,
                                                               bool isDraggable)
    : LaserFilterSetDraggableCommand(content, isDraggable) {}
LaserMirrorSetDraggableCommand::LaserMirrorSetDraggableCommand(const CommandContext&, ContentLaserMirror& content,
                                                               bool isDraggable)
    : LaserMirrorSetDraggableCommand(content, isDraggable) {}
LaserSenzorSetDraggableCommand::LaserSenzorSetDraggableCommand(const CommandContext&, ContentLaserSenzor& content,
                                                               bool isDraggable)
    : LaserSenzorSetDraggableCommand(content, isDraggable) {}
LaserSourceSetDraggableCommand::LaserSourceSetDraggableCommand(const CommandContext&, ContentLaserSource& content,
                                                               bool isDraggable)
    : LaserSourceSetDraggableCommand(content, isDraggable) {}
LaserFilterSetRotationableCommand::LaserFilterSetRotationableCommand(const CommandContext&, ContentLaserFilter& content,
                                                                     bool isRotateable)
    : LaserFilterSetRotationableCommand(content, isRotateable) {}
LaserMirrorSetRotationableCommand::LaserMirrorSetRotationableCommand(const CommandContext&, ContentLaserMirror& content,
                                                                     bool isRotateable)
    : LaserMirrorSetRotationableCommand(content, isRotateable) {}
LaserSenzorSetRotationableCommand::LaserSenzorSetRotationableCommand(const CommandContext&, ContentLaserSenzor& content,
                                                                     bool isRotateable)
    : LaserSenzorSetRotationableCommand(content, isRotateable) {}
LaserSourceSetRotationableCommand::LaserSourceSetRotationableCommand(const CommandContext&, ContentLaserSource& content,
                                                                     bool isRotateable)
    : LaserSourceSetRotationableCommand(content, isRotateable) {}
LaserSenzorSetActiveCommand::LaserSenzorSetActiveCommand(const CommandContext&, ContentLaserSenzor& content,
                                                         bool isActive)
    : LaserSenzorSetActiveCommand(content, isActive) {}
LaserSourceActivateCommand::LaserSourceActivateCommand(const CommandContext&, ContentLaserSource& content)
    : LaserSourceActivateCommand(content) {}
LaserSourceBeamActivateCommand::LaserSourceBeamActivateCommand(const CommandContext&, ContentLaserSource& content,
                                                               RotationSide rotationSide, bool isActivate)
    : LaserSourceBeamActivateCommand(content, rotationSide, isActivate) {}

}  // namespace Commands::Level
