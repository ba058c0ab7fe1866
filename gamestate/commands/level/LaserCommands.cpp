#include "gamestate/commands/level/LaserCommands.h"

#include "gamestate/commands/level/LevelCommandSupport.h"

namespace Commands::Level {

using namespace Support;

namespace {

template <class Content>
void rotate(const char* name, Content& content, RotationSide side) {
    LogCommand(name, SideDetail(side));
    content.Rotation = side;
}

template <class Content>
void setDraggable(const char* name, Content& content, bool isDraggable) {
    LogCommand(name, BoolDetail(isDraggable));
    content.IsDraggable = isDraggable;
}

template <class Content>
void setRotationable(const char* name, Content& content, bool isRotateable) {
    LogCommand(name, BoolDetail(isRotateable));
    content.IsRotateable = isRotateable;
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
LaserSourceRotateCommand::LaserSourceRotateCommand(ContentLaserSource& content, RotationSide side) {
    rotate("LaserSourceRotateCommand", content, side);
}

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

LaserSenzorSetActiveCommand::LaserSenzorSetActiveCommand(ContentLaserSenzor& content, bool isActive) {
    LogCommand("LaserSenzorSetActiveCommand");
    content.IsActive = isActive;
}

LaserMoveCommand::LaserMoveCommand(int fromX, int fromY, int toX, int toY, ContentBase& contentLaser,
                                   ContentBase& contentCharacter) {
    LogCommand("LaserMoveCommand", MoveDetail(fromX, fromY, toX, toY));
    contentLaser.TileX = toX;
    contentLaser.TileY = toY;
    contentCharacter.TileX = fromX;
    contentCharacter.TileY = fromY;
    MarkWalkableStale();
}

LaserSourceActivateCommand::LaserSourceActivateCommand(ContentLaserSource& content) {
    LogCommand("LaserSourceActivateCommand");
    content.IsUsedAtLeastOnce = true;
}

LaserSourceBeamActivateCommand::LaserSourceBeamActivateCommand(ContentLaserSource& content, RotationSide rotationSide,
                                                               bool isActivate) {
    LogCommand("LaserSourceBeamActivateCommand", " [" + SideName(rotationSide) + ": " + BoolText(isActivate) + "]");
    content.IsUsedAtLeastOnce = true;
    if (!content.LaserSourceData) return;
    for (auto& beam : *content.LaserSourceData)
        if (beam.SourceSide == rotationSide) beam.IsActive = isActivate;
}

}  // namespace Commands::Level
