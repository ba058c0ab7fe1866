#pragma once
// A block the character can take and push along one axis.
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

class ActorDraggable : public ActorBase {
public:
    Game::Level::Actors::DragDirection DragDirection = Game::Level::Actors::DragDirection::ALL;

    Actions::ActionQueueDraggable& GetActionQueue() { return _actionQueue; }
    // From the block's record.
    bool IsDraggable() const override;

    // Hooks of the possess and drag actions; the pieces override them.
    virtual void Activated() {}
    virtual void OnPossess() {}
    virtual void OnUnpossess() {}

    // One marker tile per node, popping in by distance from the centre tile.
    void ShowDragPath(const std::vector<const Pathfinding::IAStarNodeReadOnly*>& path, int centerX, int centerY,
                      bool isHorizontal);
    void HideDraggablePath();
    bool IsPathShowing() const { return _pathShowingObjects.has_value(); }
    const std::vector<Engine::Handle<Engine::GameObject>>* PathShowingObjects() const {
        return _pathShowingObjects ? &*_pathShowingObjects : nullptr;
    }

protected:
    void Update() override { _actionQueue.Update(); }
    void OnDestroy() override {
        _actionQueue.ClearQueue(true);
        ActorBase::OnDestroy();
    }

private:
    std::optional<std::vector<Engine::Handle<Engine::GameObject>>> _pathShowingObjects;
    Actions::ActionQueueDraggable _actionQueue;
    std::shared_ptr<Engine::Material> _draggbaleMaterial;
};

// Shared by the draggable block and the laser pieces: places the marker tiles of a drag path.
// `pointPosition`, when given, goes into the markers' shared material as "_PointPosition".
std::vector<Engine::Handle<Engine::GameObject>> ShowDragPathMarkers(
    const std::vector<const Pathfinding::IAStarNodeReadOnly*>& path, int centerX, int centerY, bool isHorizontal,
    const std::optional<Engine::Vector3>& pointPosition, std::shared_ptr<Engine::Material>& material);
void HideDragPathMarkers(std::optional<std::vector<Engine::Handle<Engine::GameObject>>>& markers);

}  // namespace Game::Level::Actors
