#pragma once
// A level object that carries actions: the player, the NPCs, the draggables and the laser
// pieces. It is a level component (registered, placed on its tile, its record kept by UID)
// and keeps the component operations unchanged; the level hub hands actors to its
// actor-moved listeners.
#include <string>

#include "level/components/LevelBaseComponentBehaviour.h"

namespace Game::Level::Actors {

class ActorBase : public Components::LevelBaseComponentBehaviour {
public:
    // The actor's tile: its world X and Z rounded to the nearest integer, halves to even.
    int GetTileX() const;
    int GetTileY() const;

    // Actors that animate override these; the base has no animation.
    virtual void PlayAnimation(const std::string& animationName) { (void)animationName; }
    virtual float GetCustomAnimationTime() const { return 0.0f; }
};

}  // namespace Game::Level::Actors
