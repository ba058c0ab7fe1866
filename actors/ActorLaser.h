#pragma once
// The movable laser pieces: sources, mirrors, filters and sensors.
#include <memory>
#include <optional>
#include <vector>

#include "actors/ActorBase.h"
#include "actors/actions/ActionQueue.h"
#include "engine/Handle.h"
#include "engine/render/Material.h"
#include "gamestate/models/levels/pathfinding/IAStarNodeReadOnly.h"

namespace Engine {
class GameObject;
}

namespace Game::Level::Actors {

class ActorLaser : public ActorBase {
public:
    Game::Level::Actors::DragDirection DragDirection = Game::Level::Actors::DragDirection::ALL;
    // A rotatable piece shows its rotate marker from the start of the level.
    bool ShowRotationMarker = false;

    Actions::ActionQueueLaser& GetActionQueue() { return _actionQueue; }
    // From the piece's record.
    bool IsDraggable() const override;
    bool IsRotationable() const override;

    // One rotate marker at a time, following the piece.
    virtual void ShowRotateMarker();
    virtual void HideRotateMarker();
    Engine::GameObject* RotateMarker() const { return _laserRotateMarker.Get(); }
    virtual void Activated() {}
    virtual void OnPossess() {}
    virtual void OnUnpossess() {}
    virtual void MovingStart() { _isMoving = true; }
    virtual void MovingEnd() { _isMoving = false; }
    bool IsMoving() const { return _isMoving; }

    void ShowDragPath(const std::vector<const Pathfinding::IAStarNodeReadOnly*>& path, int centerX, int centerY,
                      bool isHorizontal);
    void HideDraggablePath();
    bool IsPathShowing() const { return _pathShowingObjects.has_value(); }

    // Registers the piece with the hub and shows the rotate marker of a piece that asks for it.
    void Init() override;

protected:
    void Update() override { _actionQueue.Update(); }
    void OnDestroy() override;

private:
    std::optional<std::vector<Engine::Handle<Engine::GameObject>>> _pathShowingObjects;
    Actions::ActionQueueLaser _actionQueue;
    std::shared_ptr<Engine::Material> _draggbaleMaterial;
    Engine::Handle<Engine::GameObject> _laserRotateMarker;
    bool _isMoving = false;
};

}  // namespace Game::Level::Actors
