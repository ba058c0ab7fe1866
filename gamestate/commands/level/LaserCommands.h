#pragma once
// The commands of the laser pieces (filters, mirrors, sensors and sources): turning,
// switching whether they may be dragged or turned, moving, and the source's beams.
#include "gamestate/records/ContentRecords.h"
#include "gamestate/records/RecordEnums.h"

namespace Commands {
struct CommandContext;
}

namespace Commands::Level {

// Each command also takes the context it works on first (its neighbours; the models where it
// needs them). Without one it runs on the running game's neighbours, or on
// CommandContext::Current() when it needs the models.

class LaserFilterRotateCommand {
public:
    LaserFilterRotateCommand(ContentLaserFilter& content, RotationSide newRotationSide);
    LaserFilterRotateCommand(const CommandContext& context, ContentLaserFilter& content, RotationSide newRotationSide);
};
class LaserMirrorRotateCommand {
public:
    LaserMirrorRotateCommand(ContentLaserMirror& content, RotationSide newRotationSide);
    LaserMirrorRotateCommand(const CommandContext& context, ContentLaserMirror& content, RotationSide newRotationSide);
};
class LaserSenzorRotateCommand {
public:
    LaserSenzorRotateCommand(ContentLaserSenzor& content, RotationSide newRotationSide);
    LaserSenzorRotateCommand(const CommandContext& context, ContentLaserSenzor& content, RotationSide newRotationSide);
};
class LaserSourceRotateCommand {
public:
    LaserSourceRotateCommand(ContentLaserSource& content, RotationSide newRotationSide);
    LaserSourceRotateCommand(const CommandContext& context, ContentLaserSource& content, RotationSide newRotationSide);
};

class LaserFilterSetDraggableCommand {
public:
    LaserFilterSetDraggableCommand(ContentLaserFilter& content, bool isDraggable);
    LaserFilterSetDraggableCommand(const CommandContext& context, ContentLaserFilter& content, bool isDraggable);
};
class LaserMirrorSetDraggableCommand {
public:
    LaserMirrorSetDraggableCommand(ContentLaserMirror& content, bool isDraggable);
    LaserMirrorSetDraggableCommand(const CommandContext& context, ContentLaserMirror& content, bool isDraggable);
};
class LaserSenzorSetDraggableCommand {
public:
    LaserSenzorSetDraggableCommand(ContentLaserSenzor& content, bool isDraggable);
    LaserSenzorSetDraggableCommand(const CommandContext& context, ContentLaserSenzor& content, bool isDraggable);
};
class LaserSourceSetDraggableCommand {
public:
    LaserSourceSetDraggableCommand(ContentLaserSource& content, bool isDraggable);
    LaserSourceSetDraggableCommand(const CommandContext& context, ContentLaserSource& content, bool isDraggable);
};

class LaserFilterSetRotationableCommand {
public:
    LaserFilterSetRotationableCommand(ContentLaserFilter& content, bool isRotateable);
    LaserFilterSetRotationableCommand(const CommandContext& context, ContentLaserFilter& content, bool isRotateable);
};
class LaserMirrorSetRotationableCommand {
public:
    LaserMirrorSetRotationableCommand(ContentLaserMirror& content, bool isRotateable);
    LaserMirrorSetRotationableCommand(const CommandContext& context, ContentLaserMirror& content, bool isRotateable);
};
class LaserSenzorSetRotationableCommand {
public:
    LaserSenzorSetRotationableCommand(ContentLaserSenzor& content, bool isRotateable);
    LaserSenzorSetRotationableCommand(const CommandContext& context, ContentLaserSenzor& content, bool isRotateable);
};
class LaserSourceSetRotationableCommand {
public:
    LaserSourceSetRotationableCommand(ContentLaserSource& content, bool isRotateable);
    LaserSourceSetRotationableCommand(const CommandContext& context, ContentLaserSource& content, bool isRotateable);
};

class LaserSenzorSetActiveCommand {
public:
    LaserSenzorSetActiveCommand(ContentLaserSenzor& content, bool isActive);
    LaserSenzorSetActiveCommand(const CommandContext& context, ContentLaserSenzor& content, bool isActive);
};

// The piece goes to the target tile and the character pushing it onto the tile it left.
class LaserMoveCommand {
public:
    LaserMoveCommand(int fromX, int fromY, int toX, int toY, ContentBase& contentLaser, ContentBase& contentCharacter);
    LaserMoveCommand(const CommandContext& context, int fromX, int fromY, int toX, int toY, ContentBase& contentLaser,
                     ContentBase& contentCharacter);
};

class LaserSourceActivateCommand {
public:
    explicit LaserSourceActivateCommand(ContentLaserSource& content);
    LaserSourceActivateCommand(const CommandContext& context, ContentLaserSource& content);
};

// Switches every beam of the source that leaves from that side.
class LaserSourceBeamActivateCommand {
public:
    LaserSourceBeamActivateCommand(ContentLaserSource& content, RotationSide rotationSide, bool isActivate);
    LaserSourceBeamActivateCommand(const CommandContext& context, ContentLaserSource& content,
                                   RotationSide rotationSide, bool isActivate);
};

}  // namespace Commands::Level
