#pragma once
// A set of tiles watched per actor: each entry names an actor, gates (materials, doors,
// decorations, trigger floors), an optional height window and what runs when the actor enters
// or leaves. Every examined move raises the level's trigger-area event. The area changes its
// saved record itself; it starts watching two frames after its set-up.
#include <vector>

#include "actors/ActorBase.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "gamestate/commands/level/LevelActionBase.h"
#include "gamestate/definitions/MaterialTypes.h"
#include "level/components/LevelBaseComponentBehaviour.h"
#include "level/components/LevelGridPointBehaviour.h"

namespace Game::Level::Components {

class LevelDecorationBehaviour;
class LevelTriggerFloorBehaviour;

struct TriggerAreaConditionDoor {
    static void RegisterType();

    // A door (its record's IsOpened is read).
    Engine::Handle<LevelBaseComponentBehaviour> Door;
    bool ShouldBeOpened = false;
};

struct TriggerAreaConditionDecoration {
    static void RegisterType();

    Engine::Handle<LevelDecorationBehaviour> Decoration;
    bool ShoulBeActive = false;
};

struct TriggerAreaConditionFloorBehaviour {
    static void RegisterType();

    Engine::Handle<LevelTriggerFloorBehaviour> TriggerFloor;
    bool ShouldBeActive = false;
};

struct LevelActionTriggerAreaData {
    static void RegisterType();

    Engine::Handle<Actors::ActorBase> ActorComponent;
    LevelActions::LevelActionList ActionsOnEnter;
    LevelActions::LevelActionList ActionsOnExit;
    std::vector<TriggerAreaConditionDoor> ConditionDoors;
    std::vector<TriggerAreaConditionDecoration> ConditionDecorations;
    std::vector<TriggerAreaConditionFloorBehaviour> ConditionTriggerFloors;
    std::vector<Definition::MaterialPair> ConditionMaterials;
    bool IsHeightConditioned = false;
    float MinHeight = 0.0f;
    float MaxHeight = 0.0f;
    bool IsMaxHeightIncluded = false;
    bool IsInArea = false;
};

class LevelTriggerAreaBehaviour : public LevelBaseComponentBehaviour {
public:
    static void RegisterType();

    std::vector<Engine::Handle<LevelGridPointBehaviour>> Tiles;
    std::vector<Components::LevelActionTriggerAreaData> LevelActionTriggerAreaData;
    std::shared_ptr<ContentTriggerArea> Content;

    void Init() override;
    bool IsWalkable() override { return true; }
    std::shared_ptr<ContentBase> GetContent() const override { return Content; }
    void SetContent(std::shared_ptr<ContentBase> content) override { AcceptContent(Content, content); }

    void OnActorMoved(Actors::ActorBase* actor);
    // Whether the area watches actors yet (two frames after its set-up).
    bool IsWatching() const { return _watching; }
    const std::vector<int>& TileIds() const { return _tileIds; }

protected:
    void OnDestroy() override;

private:
    Engine::Routine StartWatching();
    bool GatesHold(const Components::LevelActionTriggerAreaData& entry) const;

    std::vector<int> _tileIds;
    Engine::EventToken _actorMovedToken = 0;
    bool _watching = false;
};

}  // namespace Game::Level::Components
