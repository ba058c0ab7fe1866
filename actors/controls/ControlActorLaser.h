#pragma once
// The controller while the character holds a laser piece: like the block's, and a tap on a
// piece that can be turned turns it one side on, keeping the hold. A piece that can only be
// turned has no tiles to be dragged to.
#include "actors/controls/IControlActor.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace Game::Level::Actors {
class ActorCharacter;
class ActorLaser;
}  // namespace Game::Level::Actors

namespace Game::Level::Controls {

class ControlActorLaser : public IControlActor {
public:
    ControlActorLaser(Actors::ActorLaser* laser, Actors::ActorCharacter* character);

    void OnMouseDown(Engine::Vector3) override {}
    void OnMouseUp(Engine::Vector3 mousePosition) override;
    void Update() override;
    void ClickOnTile(int, int, Engine::Vector3, LevelComponent*) override {}
    // The hand-back comes in the object's last step, after this frame's tick: glue once more.
    void Release() override { Update(); }

    bool IsHorizontal() const { return isHorizontal; }

private:
    // A turnable piece without a marker of its own shows one only while held.
    bool HasHeldRotateMarker() const;

    Engine::Handle<Actors::ActorLaser> _laser;
    Engine::Handle<Actors::ActorCharacter> _character;
    Engine::Vector3 _characterOffset;
    bool isHorizontal = false;
};

}  // namespace Game::Level::Controls
