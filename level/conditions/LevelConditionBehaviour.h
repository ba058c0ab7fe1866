#pragma once
// A condition watches other level objects' records through the level's six events and runs
// its actions when one of its entries (alternative sets of required states) holds. A one-way
// condition fires once in a whole game: its record is saved with the level.
#include <vector>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "gamestate/commands/level/LevelActionBase.h"
#include "gamestate/models/levels/LevelManagerEvent.h"
#include "level/components/LevelBaseComponentBehaviour.h"

namespace Game::Level::Components {

class LevelNPCBehaviour;
class LevelDecorationBehaviour;
class LevelFluidValveBehaviour;
class LevelTriggerLeverBehaviour;
class LevelTriggerFloorBehaviour;
class LevelTriggerAreaBehaviour;

struct ConditionNpcData {
    static void RegisterType();

    Engine::Handle<LevelNPCBehaviour> Npc;
    std::int32_t NpcState = 0;
};
struct ConditionDecorationData {
    static void RegisterType();

    Engine::Handle<LevelDecorationBehaviour> Decoration;
    std::int32_t DecorationState = 0;
};
struct ConditionFluidValveData {
    static void RegisterType();

    Engine::Handle<LevelFluidValveBehaviour> FluidValve;
    std::int32_t FluidState = 0;
};
struct ConditionTriggerLeverData {
    static void RegisterType();

    Engine::Handle<LevelTriggerLeverBehaviour> TriggerLever;
    bool IsActivated = true;
    bool IsUsedAtLeastOnce = true;
};
struct ConditionTriggerFloorData {
    static void RegisterType();

    Engine::Handle<LevelTriggerFloorBehaviour> TriggerFloor;
    bool IsActivated = true;
    bool IsUsedAtLeastOnce = true;
};
struct ConditionTriggerAreaData {
    static void RegisterType();

    Engine::Handle<LevelTriggerAreaBehaviour> TriggerArea;
    // Carried, never read: an area element needs an entered entry whatever this says.
    bool IsActivated = true;
    bool IsUsedAtLeastOnce = true;
};

struct ConditionData {
    static void RegisterType();

    std::vector<ConditionNpcData> ConditionNpcs;
    std::vector<ConditionTriggerLeverData> ConditionTriggerLevers;
    std::vector<ConditionTriggerFloorData> ConditionTriggerFloors;
    std::vector<ConditionTriggerAreaData> ConditionTriggerAreas;
    std::vector<ConditionFluidValveData> ConditionFluidValves;
    std::vector<ConditionDecorationData> ConditionDecorations;
    LevelActions::LevelActionList LevelActions;
};

class LevelConditionBehaviour : public LevelBaseComponentBehaviour {
public:
    static void RegisterType();

    std::vector<ConditionData> Conditions;
    LevelActions::LevelActionList LevelActions;
    std::shared_ptr<ContentCondition> Content;

    void Init() override;
    std::shared_ptr<ContentBase> GetContent() const override { return Content; }
    void SetContent(std::shared_ptr<ContentBase> content) override { AcceptContent(Content, content); }

    void OnTriggerLeverActivateChanged(const TriggerLeverActivateChangedEvent& e);
    void OnTriggerFloorActivateChanged(const TriggerFloorActivateChangedEvent& e);
    void OnTriggerAreaActivateChanged(const TriggerAreaActivateChangedEvent& e);
    void OnNpcStateChanged(const NpcStateChangedEvent& e);
    void OnDecorationStateChanged(const DecorationStateChangedEvent& e);
    void OnFluidValveStateChanged(const FluidValveStateChangedEvent& e);

    void CheckConditions();
    // Reads records only. An element that names no object does not hold (logged).
    bool IsConditionValid(const ConditionData& data) const;

protected:
    void OnDestroy() override;

private:
    template <class List, class Member, class Target>
    void MatchAndCheck(List ConditionData::*list, Member member, const Target* object);
    void Unsubscribe();

    LevelManagerEvent* _events = nullptr;
    Engine::Handle<Engine::Component> _eventsOwner;
    std::vector<Engine::EventToken> _tokens;
};

}  // namespace Game::Level::Components
