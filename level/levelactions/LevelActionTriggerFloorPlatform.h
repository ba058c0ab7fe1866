#pragma once
// Runs, for the actor stepping on or off its floor, every entry that names that actor; on the
// way in each such entry also shows the floor's correct-actor particle.
#include <vector>

#include "gamestate/commands/level/LevelActionBase.h"
#include "level/levelactions/LevelActionTriggerFloorPlatformBase.h"

namespace Game::Level::LevelActions {

struct LevelActionTriggerFloorPlatformData {
    static void RegisterType();

    Engine::Handle<Actors::ActorBase> ActorComponent;
    std::vector<Engine::Handle<Actors::ActorBase>> ActorComponents;
    LevelActionList ActionsOnEnter;
    LevelActionList ActionsOnExit;

    // The actor is `ActorComponent` or one of `ActorComponents`.
    bool Names(const Actors::ActorBase* actor) const;
};

class LevelActionTriggerFloorPlatform : public LevelActionTriggerFloorPlatformBase {
public:
    static void RegisterType();

    std::vector<LevelActionTriggerFloorPlatformData> LevelActionDraggablePlatformData;

    void Execute(bool isOnEnter) override;
    // Whether one of the entries names the actor (the floor counts only such actors).
    bool Admits(const Actors::ActorBase* actor) const;
};

}  // namespace Game::Level::LevelActions
