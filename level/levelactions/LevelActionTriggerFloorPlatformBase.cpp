/*
 * Keeps the actor and floor of the latest step for derived actions to use, and registers the base
 * type with no fields of its own.
 */
#include "level/levelactions/LevelActionTriggerFloorPlatformBase.h"

#include "engine/scene/ComponentRegistration.h"

namespace Game::Level::LevelActions {

void LevelActionTriggerFloorPlatformBase::Init(Actors::ActorBase* actor, Components::LevelBaseComponentBehaviour* levelFloor) {
    // Handles rather than raw pointers, so a derived Execute can notice that either has been
    // destroyed since.
    _activatedByActor = Engine::Handle<Actors::ActorBase>(actor);
    _levelFloor = Engine::Handle<Components::LevelBaseComponentBehaviour>(levelFloor);
}

void LevelActionTriggerFloorPlatformBase::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelActionTriggerFloorPlatformBase, LevelActionSpecialBase,
                                      "Game.Level.LevelActions.LevelActionTriggerFloorPlatformBase");
}

}  // namespace Game::Level::LevelActions
