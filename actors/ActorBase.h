#pragma once
// A level object that carries actions: the player, the NPCs, the draggables and the laser
// pieces. The level hub hands actors to its actor-moved listeners.
//
// It sits on the engine component until the level component base exists; then it derives
// from that base and keeps its operations unchanged.
#include <string>

#include "engine/Component.h"

namespace Game::Level::Actors {

class ActorBase : public Engine::Component {
public:
    // The actor's tile: its world X and Z rounded to the nearest integer, halves to even.
    int GetTileX() const;
    int GetTileY() const;

    // Actors that animate override these; the base has no animation.
    virtual void PlayAnimation(const std::string& animationName) { (void)animationName; }
    virtual float GetCustomAnimationTime() const { return 0.0f; }
};

}  // namespace Game::Level::Actors
