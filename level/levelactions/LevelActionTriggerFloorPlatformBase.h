#pragma once
// A special action of a trigger floor: the floor hands it the actor that stepped on or off its
// tile (`Init`) and then says which of the two happened (`Execute`).
#include "actors/ActorBase.h"
#include "engine/Handle.h"
#include "level/components/LevelBaseComponentBehaviour.h"
#include "level/levelactions/LevelActionSpecialBase.h"

namespace Game::Level::LevelActions {

class LevelActionTriggerFloorPlatformBase : public LevelActionSpecialBase {
public:
    static void RegisterType();

    // Keeps both until the next call; nothing clears them. `levelFloor` is the trigger floor
    // (a Components::ITriggerFloor).
    virtual void Init(Actors::ActorBase* actor, Components::LevelBaseComponentBehaviour* levelFloor);
    virtual void Execute(bool isOnEnter) { (void)isOnEnter; }

protected:
    Engine::Handle<Actors::ActorBase> _activatedByActor;
    Engine::Handle<Components::LevelBaseComponentBehaviour> _levelFloor;
};

}  // namespace Game::Level::LevelActions
