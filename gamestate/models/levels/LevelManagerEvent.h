#pragma once
// The level's six events and their records. The level commands raise all but the
// trigger-area one, which the trigger area raises itself; the condition components listen.
// The hub of the loaded level owns one of these as its `Events`. Each record names the
// component that changed and its new state or activation.
#include <cstdint>

#include "engine/Event.h"

namespace Game::Level::Components {
class LevelTriggerLeverBehaviour;
class LevelTriggerFloorBehaviour;
class LevelTriggerAreaBehaviour;
class LevelNPCBehaviour;
class LevelDecorationBehaviour;
class LevelFluidValveBehaviour;
}  // namespace Game::Level::Components

namespace Game::Level {

struct TriggerLeverActivateChangedEvent {
    TriggerLeverActivateChangedEvent(Components::LevelTriggerLeverBehaviour* triggerLever, bool isActivated)
        : TriggerLever(triggerLever), IsActivated(isActivated) {}
    Components::LevelTriggerLeverBehaviour* TriggerLever;
    bool IsActivated;
};

struct TriggerFloorActivateChangedEvent {
    TriggerFloorActivateChangedEvent(Components::LevelTriggerFloorBehaviour* triggerFloor, bool isActivated)
        : TriggerFloor(triggerFloor), IsActivated(isActivated) {}
    Components::LevelTriggerFloorBehaviour* TriggerFloor;
    bool IsActivated;
};

struct TriggerAreaActivateChangedEvent {
    TriggerAreaActivateChangedEvent(Components::LevelTriggerAreaBehaviour* triggerArea, bool isActivated)
        : TriggerArea(triggerArea), IsActivated(isActivated) {}
    Components::LevelTriggerAreaBehaviour* TriggerArea;
    bool IsActivated;
};

struct NpcStateChangedEvent {
    NpcStateChangedEvent(Components::LevelNPCBehaviour* npc, std::int32_t state) : Npc(npc), State(state) {}
    Components::LevelNPCBehaviour* Npc;
    std::int32_t State;
};

struct DecorationStateChangedEvent {
    DecorationStateChangedEvent(Components::LevelDecorationBehaviour* decoration, std::int32_t state)
        : Decoration(decoration), State(state) {}
    Components::LevelDecorationBehaviour* Decoration;
    std::int32_t State;
};

struct FluidValveStateChangedEvent {
    FluidValveStateChangedEvent(Components::LevelFluidValveBehaviour* fluidValve, std::int32_t state)
        : FluidValve(fluidValve), State(state) {}
    Components::LevelFluidValveBehaviour* FluidValve;
    std::int32_t State;
};

class LevelManagerEvent {
public:
    Engine::Event<const TriggerLeverActivateChangedEvent&> OnTriggerLeverActivateChangedEvent;
    Engine::Event<const TriggerFloorActivateChangedEvent&> OnTriggerFloorActivateChangedEvent;
    Engine::Event<const TriggerAreaActivateChangedEvent&> OnTriggerAreaActivateChangedEvent;
    Engine::Event<const NpcStateChangedEvent&> OnNpcStateChangedEvent;
    Engine::Event<const DecorationStateChangedEvent&> OnDecorationStateChangedEvent;
    Engine::Event<const FluidValveStateChangedEvent&> OnFluidValveStateChangedEvent;
};

}  // namespace Game::Level
