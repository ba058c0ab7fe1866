#pragma once
// The controller while the player character has control: a tap becomes a tile and, where
// one was hit, a level component, and fixed rules decide what the character does (walk, dig,
// use, take or turn a piece). Every tap that leads to actions replaces the character's queue;
// taps that lead nowhere give hints above the object and a wrong-tap mark on the tile.
#include <functional>
#include <memory>

#include "actors/actions/ActionBase.h"
#include "actors/controls/IControlActor.h"
#include "engine/Handle.h"

namespace Game::Level::Actors {
class ActorCharacter;
class ActorDraggable;
class ActorLaser;
}  // namespace Game::Level::Actors

namespace Game::Level::Controls {

class ControlActorCharacter : public IControlActor {
public:
    explicit ControlActorCharacter(Actors::ActorCharacter* character);

    void OnMouseDown(Engine::Vector3) override {}
    // Casts a ray from the main camera through the press position.
    void OnMouseUp(Engine::Vector3 mousePosition) override;
    void Update() override {}
    void ClickOnTile(int posX, int posY, Engine::Vector3 mousePosition, LevelComponent* levelComponent) override;

private:
    void ClickOnWrongTile(LevelComponent* levelComponent, int posX, int posY);
    void ShowLoca(LevelComponent* levelComponent);
    static void RotateLaser(Actors::ActorLaser* piece);

    Engine::Handle<Actors::ActorCharacter> _character;
    Engine::Handle<Actors::ActorLaser> _actorLaser;
};

}  // namespace Game::Level::Controls
