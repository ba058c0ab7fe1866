#include "level/levelactions/LevelActionTriggerFloorPlatformBase.h"

#include "level/triggers/LevelTriggerFloorBehaviour.h"

namespace Game::Level::LevelActions {

void LevelActionTriggerFloorPlatformBase::Init(Actors::ActorBase* actor, Components::LevelTriggerFloorBehaviour* levelFloor) {
    _activatedByActor = Engine::Handle<Actors::ActorBase>(actor);
    _levelFloor = Engine::Handle<Components::LevelTriggerFloorBehaviour>(levelFloor);
}

}  // namespace Game::Level::LevelActions
