#pragma once
// How the character uses a piece (door, lever, NPC, pickup, sign): the piece does its own work
// at once in InteractUse; the use action waits GetInteractionAnimationTime seconds.
namespace Game::Level::Components {

class IInteractByCharacter {
public:
    virtual ~IInteractByCharacter() = default;
    virtual void InteractUse() = 0;
    virtual float GetInteractionAnimationTime() = 0;
};

}  // namespace Game::Level::Components
