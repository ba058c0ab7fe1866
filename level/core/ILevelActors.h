#pragma once
// What the level hub needs of the level actors' side (the input router, the level camera
// and the player's action queue), which Game::Boot installs in the service table. Without it
// the hub runs without controls, camera or arrival walk.
#include <memory>

#include "engine/Math.h"

namespace Game::Level::Components {
class LevelPlayerBehaviour;
}

namespace Game::Level {

// The level's input router as the hub holds it.
class ILevelControls {
public:
    virtual ~ILevelControls() = default;
    // Every frame of the level.
    virtual void Update() = 0;
    virtual void RegisterPlayer(Components::LevelPlayerBehaviour* player) = 0;
};

class ILevelActors {
public:
    virtual ~ILevelActors() = default;
    // No controls, camera or arrival walk.
    static ILevelActors& NullService();
    // A fresh input router for a starting level.
    virtual std::unique_ptr<ILevelControls> CreateControls() = 0;
    // The level camera back to its start state (unlocked) when a level starts.
    virtual void ResetCamera() = 0;
    // The camera pivot to `position` over `seconds` (0: at once).
    virtual void FocusCamera(Engine::Vector3 position, float seconds) = 0;
    // The player walks to the landing tile, then turns to the camera after `turnDelay`
    // seconds; appended to its queue, which is then started.
    virtual void QueueArrivalWalk(Components::LevelPlayerBehaviour& player, int tileX, int tileY, float turnDelay) = 0;
};

}  // namespace Game::Level
