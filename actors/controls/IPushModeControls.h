#pragma once
// The push-mode controllers, the possess actions and the laser turn, as the input router and
// the character's controller make them. Game::Boot installs the game's in the service table
// (PushModeControls); without them taking a block or a laser piece tilts the camera and leaves
// the character's controller active, and a tap on such a piece only walks the character to it.
#include <memory>

#include "actors/controls/IControlActor.h"

namespace Game::Level::Actors {
class ActorCharacter;
class ActorDraggable;
class ActorLaser;
}  // namespace Game::Level::Actors

namespace Game::Level::Actors::Actions {
class ActionBaseCharacter;
class ActionBaseLaser;
}  // namespace Game::Level::Actors::Actions

namespace Game::Level::Controls {

class IPushModeControls {
public:
    virtual ~IPushModeControls() = default;
    // Makes none of them (every answer null).
    static IPushModeControls& NullService();

    virtual std::unique_ptr<IControlActor> MakeDraggableControl(Actors::ActorDraggable& block,
                                                                Actors::ActorCharacter* character) = 0;
    virtual std::unique_ptr<IControlActor> MakeLaserControl(Actors::ActorLaser& piece,
                                                            Actors::ActorCharacter* character) = 0;
    virtual std::shared_ptr<Actors::Actions::ActionBaseCharacter> MakePossessDraggable(
        int x, int y, Actors::ActorCharacter& character, Actors::ActorDraggable& block) = 0;
    virtual std::shared_ptr<Actors::Actions::ActionBaseCharacter> MakePossessLaser(
        int x, int y, Actors::ActorCharacter& character, Actors::ActorLaser& piece) = 0;
    virtual std::shared_ptr<Actors::Actions::ActionBaseLaser> MakeLaserRotate(Actors::ActorLaser& piece) = 0;
};

// The game's: the draggable and laser controllers, the possess actions and the laser turn.
IPushModeControls& PushModeControls();

}  // namespace Game::Level::Controls
