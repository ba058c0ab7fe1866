#pragma once
// The special level actions a laser sensor or a trigger floor runs itself: the owner hands
// them the beam or the stepping actor (`Init`) and then says whether it arrived or left
// (`Execute(isOnEnter)`). Only the kinds the sensors and floors of the level world need live
// here: by beam colour, and per stepping actor.
#include <string>
#include <vector>

#include "actors/ActorBase.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "gamestate/commands/level/LevelActionBase.h"
#include "gamestate/records/RecordEnums.h"

namespace Game::Level::Components {
class LaserBeamBehaviour;
class LevelLaserBeamSenzorBehaviour;
class LevelTriggerFloorBehaviour;
}  // namespace Game::Level::Components

namespace Game::Level::LevelActions {

class LevelActionSpecialBase : public Engine::Component {
public:
    std::string Description;
    virtual std::string ToString() const;
};

class LevelActionLaserSenzorBase : public LevelActionSpecialBase {
public:
    virtual void Init(Components::LaserBeamBehaviour* laserBeamBehaviour,
                      Components::LevelLaserBeamSenzorBehaviour* laserBeamSenzor);
    virtual void Execute(bool isOnEnter) { (void)isOnEnter; }

protected:
    Engine::Handle<Components::LaserBeamBehaviour> _tempLaserBeam;
};

struct LevelActionLaserSenzorByLaserTypeData {
    ::LaserBeamType LaserBeamType = ::LaserBeamType::WHITE;
    LevelActionList ActionsOnEnter;
    LevelActionList ActionsOnExit;
};

class LevelActionLaserSenzorByLaserType : public LevelActionLaserSenzorBase {
public:
    std::vector<LevelActionLaserSenzorByLaserTypeData> LevelActionLaserSenzorData;
    void Execute(bool isOnEnter) override;
};

class LevelActionTriggerFloorPlatformBase : public LevelActionSpecialBase {
public:
    virtual void Init(Actors::ActorBase* actor, Components::LevelTriggerFloorBehaviour* levelFloor);
    virtual void Execute(bool isOnEnter) { (void)isOnEnter; }

protected:
    Engine::Handle<Actors::ActorBase> _activatedByActor;
    Engine::Handle<Components::LevelTriggerFloorBehaviour> _levelFloor;
};

struct LevelActionTriggerFloorPlatformData {
    Engine::Handle<Actors::ActorBase> ActorComponent;
    std::vector<Engine::Handle<Actors::ActorBase>> ActorComponents;
    LevelActionList ActionsOnEnter;
    LevelActionList ActionsOnExit;

    bool Names(const Actors::ActorBase* actor) const;
};

class LevelActionTriggerFloorPlatform : public LevelActionTriggerFloorPlatformBase {
public:
    std::vector<LevelActionTriggerFloorPlatformData> LevelActionDraggablePlatformData;
    void Execute(bool isOnEnter) override;
    // Whether one of the entries names the actor.
    bool Admits(const Actors::ActorBase* actor) const;
};

}  // namespace Game::Level::LevelActions
