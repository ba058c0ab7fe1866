#pragma once
// A level object that carries actions: the player, the NPCs, the draggables and the laser
// pieces. It is a level component (registered, placed on its tile, its record kept by UID)
// and keeps the component operations unchanged; the level hub hands actors to its
// actor-moved listeners.
#include <memory>
#include <string>

#include "actors/actions/IActionable.h"
#include "level/components/LevelBaseComponentBehaviour.h"

namespace Game::Level::Actors {

class ActorBase : public Components::LevelBaseComponentBehaviour, public IActionable {
public:
    static void RegisterType();

    // The actor's tile: its world X and Z rounded to the nearest integer, halves to even.
    int GetTileId() const final;
    int GetTileX() const final;
    int GetTileY() const final;
    Engine::Transform* GetTransform() const final;
    // The actor's level record (the component's); none for an actor without one.
    std::shared_ptr<ContentBase> GetActorContent() const final { return GetContent(); }

    // Actors that animate override these; the base has no animation.
    void PlayAnimation(const std::string& animationName) override { (void)animationName; }
    float GetCustomAnimationTime(const std::string& animationName) const override {
        (void)animationName;
        return 0.0f;
    }

    // From the record of a draggable block or a laser piece; every other actor answers false.
    virtual bool IsDraggable() const { return false; }
    virtual bool IsRotationable() const { return false; }
};

}  // namespace Game::Level::Actors
