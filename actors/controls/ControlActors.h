#pragma once
// The level's input router: owns the one active controller, ticks it, turns a press and a
// release of the primary pointer within CLICK_THRESHOLD px into a tap at the press position,
// and swaps controllers when control passes between the character and a pushed object.
// The level hub makes one when the level starts and ticks it every frame.
#include <functional>
#include <memory>

#include "actors/LevelPointer.h"
#include "actors/controls/IControlActor.h"
#include "engine/Handle.h"

namespace Game::Level::Actors {
class ActorCharacter;
class ActorDraggable;
class ActorLaser;
}  // namespace Game::Level::Actors

namespace Game::Level::Controls {

class ControlActors {
public:
    void RegisterPlayer(Actors::ActorCharacter* player);
    void PossessCharacter(Actors::ActorCharacter* character);
    void PossessDraggable(Actors::ActorDraggable* draggable);
    void PossessLaser(Actors::ActorLaser* laser);
    void ClickOnTile(int posX, int posY, Engine::Vector3 mousePosition, LevelComponent* levelComponent);
    void Update();

    IControlActor* ActiveControl() const { return _actorControls.get(); }
    Actors::ActorCharacter* Player() const;
    bool IsMouseDown() const { return _isMouseDown; }
    // Tests and tools may put their own controller in place.
    void SetActiveControl(std::unique_ptr<IControlActor> control) {
        ReleaseActive();
        _actorControls = std::move(control);
    }

private:
    // Tells the active controller it is about to go, before its successor is made.
    void ReleaseActive();

    Engine::Handle<Actors::ActorCharacter> _player;
    std::unique_ptr<IControlActor> _actorControls;
    LevelPointer _pointer;
    bool _isMouseDown = false;
    Engine::Vector3 _mouseOnDownPosition;
};

}  // namespace Game::Level::Controls
