/*
 * Connects the level hub to the input router, the level camera and the player's action queue
 * through two small adapters. CreateControls gives the caller ownership of a new router each time,
 * while the actors' side itself is a single object without state of its own.
 */
#include "actors/ActorsLevelSide.h"

#include <memory>

#include "actors/actions/ActionCharacterMove.h"
#include "actors/actions/ActionSupport.h"
#include "actors/actions/CharacterSmallActions.h"
#include "actors/camera/LevelCamera.h"
#include "actors/controls/ControlActors.h"
#include "gamestate/models/player/IReadOnlyPlayerModel.h"
#include "level/components/LevelPlayerBehaviour.h"

namespace Game::Level::Actors {

namespace {

class RouterForHub : public ILevelControls {
public:
    void Update() override { Router.Update(); }
    void RegisterPlayer(Components::LevelPlayerBehaviour* player) override { Router.RegisterPlayer(player); }
    Controls::ControlActors Router;
};

class LevelActorsSide : public ILevelActors {
public:
    std::unique_ptr<ILevelControls> CreateControls() override { return std::make_unique<RouterForHub>(); }
    void ResetCamera() override { LevelCamera::Reset(); }
    void FocusCamera(Engine::Vector3 position, float seconds) override { LevelCamera::FocusOn(position, seconds); }
    void QueueArrivalWalk(Components::LevelPlayerBehaviour& player, int tileX, int tileY, float turnDelay) override {
        // The walk takes its speeds from the player model, so without one nothing is queued.
        auto* model = Actions::PlayerModel();
        if (!model) return;
        auto& queue = player.GetActionQueue();
        // The walk goes in before the turn, so the character faces the camera only after arriving,
        // and the queue is started once both are in it.
        queue.AddToQueue(std::make_shared<Actions::ActionCharacterMove>(
            tileX, tileY, model->GetMovementWalkSpeed(), model->GetMovementClimbSpeed(), &player, ActorType::PLAYER));
        queue.AddToQueue(std::make_shared<Actions::ActionCharacterTurnToCamera>(&player, turnDelay));
        queue.StartActionInQueue();
    }
};

}  // namespace

ILevelActors& GameLevelActors() {
    static LevelActorsSide side;
    return side;
}

// The router the hub holds, for code that must reach it (the push-mode hand-over, tests).
Controls::ControlActors* RouterOf(ILevelControls* controls) {
    // A null pointer also gives null. The router is a member of the adapter, so the result is
    // valid only while the controls object lives.
    auto* router = dynamic_cast<RouterForHub*>(controls);
    return router ? &router->Router : nullptr;
}

}  // namespace Game::Level::Actors
