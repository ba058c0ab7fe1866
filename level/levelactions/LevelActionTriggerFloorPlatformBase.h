#pragma once
// A special action of a trigger floor: the floor hands it the actor that stepped on or off its
// tile (`Init`) and then says which of the two happened (`Execute`).
#include "actors/ActorBase.h"
#include "engine/Handle.h"
#include "level/levelactions/LevelActionSpecialBase.h"

namespace Game::Level::Components {
class LevelTriggerFloorBehaviour;
}

namespace Game::Level::LevelActions {

class LevelActionTriggerFloorPlatformBase : public LevelActionSpecialBase {
public:
    static void RegisterType();

    // Keeps both until the next call; nothing clears them.
    virtual void Init(Actors::ActorBase* actor, Components::LevelTriggerFloorBehaviour* levelFloor);
    virtual void Execute(bool isOnEnter) { (void)isOnEnter; }

protected:
    Engine::Handle<Actors::ActorBase> _activatedByActor;
    Engine::Handle<Components::LevelTriggerFloorBehaviour> _levelFloor;
};

}  // namespace Game::Level::LevelActions
