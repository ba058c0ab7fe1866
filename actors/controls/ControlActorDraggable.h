#pragma once
// The controller while the character holds a block: the character stays glued at its offset
// from the block, and a tap becomes a drag along the block's axis onto a candidate tile
// (then control returns), or, anywhere else, control returns with the tap replayed for the
// character.
#include "actors/controls/IControlActor.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace Game::Level::Actors {
class ActorCharacter;
class ActorDraggable;
}  // namespace Game::Level::Actors

namespace Game::Level::Controls {

class ControlActorDraggable : public IControlActor {
public:
    ControlActorDraggable(Actors::ActorDraggable* draggable, Actors::ActorCharacter* character);

    void OnMouseDown(Engine::Vector3) override {}
    void OnMouseUp(Engine::Vector3 mousePosition) override;
    void Update() override;
    void ClickOnTile(int, int, Engine::Vector3, LevelComponent*) override {}
    // The hand-back comes in the object's last step, after this frame's tick: glue once more.
    void Release() override { Update(); }

    bool IsHorizontal() const { return isHorizontal; }
    Engine::Vector3 CharacterOffset() const { return _characterOffset; }

private:
    Engine::Handle<Actors::ActorDraggable> _draggable;
    Engine::Handle<Actors::ActorCharacter> _character;
    Engine::Vector3 _characterOffset;
    bool isHorizontal = false;
};

}  // namespace Game::Level::Controls
