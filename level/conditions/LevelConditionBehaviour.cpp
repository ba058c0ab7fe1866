/*
 * Listens to six kinds of state change in the level and runs actions when a required set of states
 * is met. Each handler passes the changed object to MatchAndCheck, which calls CheckConditions
 * only if some entry names that object. CheckConditions then tests the entries against the
 * objects' records through IsConditionValid, runs the actions of those that hold, and finally the
 * shared ones. Since the states come from the records and not from the event, a sender must update
 * its record before it raises the event.
 */
#include "level/conditions/LevelConditionBehaviour.h"

#include "engine/scene/ComponentRegistration.h"
#include "frame/AppContext.h"
#include "frame/DebugLog.h"
#include "level/components/ContentField.h"
#include "level/core/LevelManager.h"
#include "level/decorations/LevelDecorationBehaviour.h"
#include "level/decorations/LevelFluidValveBehaviour.h"
#include "level/levelactions/LevelActionSpecials.h"
#include "level/npcs/LevelNPCBehaviour.h"
#include "level/triggers/LevelTriggerAreaBehaviour.h"
#include "level/triggers/LevelTriggerFloorBehaviour.h"
#include "level/triggers/LevelTriggerLeverBehaviour.h"

namespace Game::Level::Components {

void LevelConditionBehaviour::Init() {
    LevelBaseComponentBehaviour::Init();
    auto* hub = AppContext::LevelManager.Get();
    // Without a hub nothing is subscribed, and Unsubscribe later finds _events null. Init itself
    // tests no entry, so a set that already holds waits for the next event from one of its
    // objects.
    if (hub == nullptr) return;
    _events = &hub->Events;
    // _events points into the hub, so this handle is what tells Unsubscribe whether the pointer
    // may still be used.
    _eventsOwner = Engine::Handle<Engine::Component>(hub);
    Engine::Handle<LevelConditionBehaviour> self(this);
    // The order of these six subscriptions is fixed: Unsubscribe finds each token by its index,
    // from 0 for levers to 5 for fluid valves. A new subscription needs its matching index there.
    _tokens.push_back(_events->OnTriggerLeverActivateChangedEvent.Add([self](const auto& e) {
        if (auto* c = self.Get()) c->OnTriggerLeverActivateChanged(e);
    }));
    _tokens.push_back(_events->OnTriggerFloorActivateChangedEvent.Add([self](const auto& e) {
        if (auto* c = self.Get()) c->OnTriggerFloorActivateChanged(e);
    }));
    _tokens.push_back(_events->OnTriggerAreaActivateChangedEvent.Add([self](const auto& e) {
        if (auto* c = self.Get()) c->OnTriggerAreaActivateChanged(e);
    }));
    _tokens.push_back(_events->OnNpcStateChangedEvent.Add([self](const auto& e) {
        if (auto* c = self.Get()) c->OnNpcStateChanged(e);
    }));
    _tokens.push_back(_events->OnDecorationStateChangedEvent.Add([self](const auto& e) {
        if (auto* c = self.Get()) c->OnDecorationStateChanged(e);
    }));
    _tokens.push_back(_events->OnFluidValveStateChangedEvent.Add([self](const auto& e) {
        if (auto* c = self.Get()) c->OnFluidValveStateChanged(e);
    }));
}

// The member pointers choose which list of each entry to search and which handle in its elements
// to compare, so one search serves all six kinds of object.
template <class List, class Member, class Target>
void LevelConditionBehaviour::MatchAndCheck(List ConditionData::*list, Member member, const Target* object) {
    // An element with an empty handle also yields null, so a null object would match it by
    // mistake.
    if (object == nullptr) return;
    for (const ConditionData& entry : Conditions)
        for (const auto& element : entry.*list)
            if ((element.*member).Get() == object) {
                // One check per event is enough, since CheckConditions goes through all entries. A
                // lever named in entries 0 and 2 is found in entry 0, and both entries are tested
                // by that single call. Returning at once also means the loops do not go on over
                // Conditions after actions have run.
                CheckConditions();
                return;
            }
}

// This handler and the five below differ only in the list and handle they search; from the event
// they take nothing but the object.
void LevelConditionBehaviour::OnTriggerLeverActivateChanged(const TriggerLeverActivateChangedEvent& e) {
    MatchAndCheck(&ConditionData::ConditionTriggerLevers, &ConditionTriggerLeverData::TriggerLever, e.TriggerLever);
}
void LevelConditionBehaviour::OnTriggerFloorActivateChanged(const TriggerFloorActivateChangedEvent& e) {
    MatchAndCheck(&ConditionData::ConditionTriggerFloors, &ConditionTriggerFloorData::TriggerFloor, e.TriggerFloor);
}
void LevelConditionBehaviour::OnTriggerAreaActivateChanged(const TriggerAreaActivateChangedEvent& e) {
    MatchAndCheck(&ConditionData::ConditionTriggerAreas, &ConditionTriggerAreaData::TriggerArea, e.TriggerArea);
}
void LevelConditionBehaviour::OnNpcStateChanged(const NpcStateChangedEvent& e) {
    MatchAndCheck(&ConditionData::ConditionNpcs, &ConditionNpcData::Npc, e.Npc);
}
void LevelConditionBehaviour::OnDecorationStateChanged(const DecorationStateChangedEvent& e) {
    MatchAndCheck(&ConditionData::ConditionDecorations, &ConditionDecorationData::Decoration, e.Decoration);
}
void LevelConditionBehaviour::OnFluidValveStateChanged(const FluidValveStateChangedEvent& e) {
    MatchAndCheck(&ConditionData::ConditionFluidValves, &ConditionFluidValveData::FluidValve, e.FluidValve);
}

// All elements of all six lists must hold, and the first that fails ends the test, so later empty
// references are not logged. An entry with no elements holds: no event can match it, but it fires
// whenever another entry causes a check.
bool LevelConditionBehaviour::IsConditionValid(const ConditionData& data) const {
    // Gives false after logging, so a caller can report and fail in one return.
    auto missing = [this](const char* kind) {
        DebugLog::Log("You have empty " + std::string(kind) + " in " + ToString(), true);
        return false;
    };
    for (const auto& c : data.ConditionNpcs) {
        auto* npc = c.Npc.Get();
        if (npc == nullptr || !npc->Content) return missing("Npc");
        // The state must be exactly the required one; a higher index does not count as having
        // passed it.
        if (npc->Content->StatesIndex != c.NpcState) return false;
    }
    for (const auto& c : data.ConditionDecorations) {
        auto* decoration = c.Decoration.Get();
        if (decoration == nullptr || !decoration->Content) return missing("Decoration");
        if (decoration->Content->StateIndex != c.DecorationState) return false;
    }
    for (const auto& c : data.ConditionFluidValves) {
        auto* valve = c.FluidValve.Get();
        if (valve == nullptr || !valve->Content) return missing("FluidValve");
        if (valve->Content->CurrentStateIndex != c.FluidState) return false;
    }
    for (const auto& c : data.ConditionTriggerLevers) {
        auto* lever = c.TriggerLever.Get();
        if (lever == nullptr || !lever->Content) return missing("TriggerLever");
        // Both flags must match. With the defaults, both true, a lever whose record says used but
        // not activated fails.
        if (lever->Content->IsUsedAtLeastOnce != c.IsUsedAtLeastOnce || lever->Content->IsActivated != c.IsActivated)
            return false;
    }
    for (const auto& c : data.ConditionTriggerAreas) {
        auto* area = c.TriggerArea.Get();
        if (area == nullptr || !area->Content) return missing("TriggerArea");
        // An area with no used index fails even an element that asks for IsUsedAtLeastOnce to be
        // false.
        if (area->Content->AreaDataIndexesUsed.empty() || area->Content->IsUsedAtLeastOnce != c.IsUsedAtLeastOnce)
            return false;
    }
    for (const auto& c : data.ConditionTriggerFloors) {
        auto* floor = c.TriggerFloor.Get();
        if (floor == nullptr || !floor->Content) return missing("TriggerFloor");
        if (floor->Content->IsUsedAtLeastOnce != c.IsUsedAtLeastOnce || floor->Content->IsActivated != c.IsActivated)
            return false;
    }
    return true;
}

void LevelConditionBehaviour::CheckConditions() {
    // Content has no default record in this class, so it can still be null here; such a condition
    // does nothing. A repeatable condition gets past this line every time.
    if (!Content || (Content->IsOneWay && Content->IsUsedAtLeastOnce)) return;
    Engine::Handle<LevelConditionBehaviour> self(this);
    bool held = false;
    // A copy: an entry's actions may reach back into this condition.
    const auto conditions = Conditions;
    for (const ConditionData& entry : conditions) {
        // Each entry is tested just before its turn, so the actions of one can make a later one
        // hold or fail. If entries 0 and 2 of three hold, the actions of 0 run, then those of 2,
        // then the shared list once.
        if (!IsConditionValid(entry)) continue;
        LevelActions::ExecuteLevelActionsSilently(entry.LevelActions);
        // The actions may have destroyed this condition. The handle is tested before the next use
        // of a member; the loop's own list is a local copy.
        if (!self) return;
        held = true;
    }
    if (!held) return;
    // Marked before the shared actions run, so if they lead back here, a one-way condition stops
    // at the first line.
    Content->IsUsedAtLeastOnce = true;
    LevelActions::ExecuteLevelActionsSilently(LevelActions);
}

// The tokens are read only when Init has filled them, since _events is set just before. If the hub
// is already gone, its events went with it and there is nothing to remove. A second call does
// nothing, because _events is null by then.
void LevelConditionBehaviour::Unsubscribe() {
    if (_events != nullptr && _eventsOwner) {
        _events->OnTriggerLeverActivateChangedEvent.Remove(_tokens[0]);
        _events->OnTriggerFloorActivateChangedEvent.Remove(_tokens[1]);
        _events->OnTriggerAreaActivateChangedEvent.Remove(_tokens[2]);
        _events->OnNpcStateChangedEvent.Remove(_tokens[3]);
        _events->OnDecorationStateChangedEvent.Remove(_tokens[4]);
        _events->OnFluidValveStateChangedEvent.Remove(_tokens[5]);
    }
    _tokens.clear();
    _events = nullptr;
}

void LevelConditionBehaviour::OnDestroy() {
    Unsubscribe();
    LevelBaseComponentBehaviour::OnDestroy();
}

// In this and the registrations below, the quoted names are separate from the C++ names, so
// renaming a member does not change the name it is registered under.
void ConditionNpcData::RegisterType() {
    ENGINE_REGISTER_RECORD(ConditionNpcData, "Game.Level.Components.ConditionNpcData", field("Npc", &ConditionNpcData::Npc),
                           field("NpcState", &ConditionNpcData::NpcState));
}

void ConditionTriggerLeverData::RegisterType() {
    ENGINE_REGISTER_RECORD(ConditionTriggerLeverData, "Game.Level.Components.ConditionTriggerLeverData",
                           field("TriggerLever", &ConditionTriggerLeverData::TriggerLever),
                           field("IsActivated", &ConditionTriggerLeverData::IsActivated),
                           field("IsUsedAtLeastOnce", &ConditionTriggerLeverData::IsUsedAtLeastOnce));
}

void ConditionTriggerFloorData::RegisterType() {
    ENGINE_REGISTER_RECORD(ConditionTriggerFloorData, "Game.Level.Components.ConditionTriggerFloorData",
                           field("TriggerFloor", &ConditionTriggerFloorData::TriggerFloor),
                           field("IsActivated", &ConditionTriggerFloorData::IsActivated),
                           field("IsUsedAtLeastOnce", &ConditionTriggerFloorData::IsUsedAtLeastOnce));
}

void ConditionTriggerAreaData::RegisterType() {
    ENGINE_REGISTER_RECORD(ConditionTriggerAreaData, "Game.Level.Components.ConditionTriggerAreaData",
                           field("TriggerArea", &ConditionTriggerAreaData::TriggerArea),
                           field("IsActivated", &ConditionTriggerAreaData::IsActivated),
                           field("IsUsedAtLeastOnce", &ConditionTriggerAreaData::IsUsedAtLeastOnce));
}

void ConditionFluidValveData::RegisterType() {
    ENGINE_REGISTER_RECORD(ConditionFluidValveData, "Game.Level.Components.ConditionFluidValveData",
                           field("FluidValve", &ConditionFluidValveData::FluidValve),
                           field("FluidState", &ConditionFluidValveData::FluidState));
}

void ConditionDecorationData::RegisterType() {
    ENGINE_REGISTER_RECORD(ConditionDecorationData, "Game.Level.Components.ConditionDecorationData",
                           field("Decoration", &ConditionDecorationData::Decoration),
                           field("DecorationState", &ConditionDecorationData::DecorationState));
}

// LevelActions here belongs to the single entry and runs only when that entry holds.
void ConditionData::RegisterType() {
    ENGINE_REGISTER_RECORD(ConditionData, "Game.Level.Components.ConditionData",
                           field("ConditionNpcs", &ConditionData::ConditionNpcs),
                           field("ConditionTriggerLevers", &ConditionData::ConditionTriggerLevers),
                           field("ConditionTriggerFloors", &ConditionData::ConditionTriggerFloors),
                           field("ConditionTriggerAreas", &ConditionData::ConditionTriggerAreas),
                           field("ConditionFluidValves", &ConditionData::ConditionFluidValves),
                           field("ConditionDecorations", &ConditionData::ConditionDecorations),
                           field("LevelActions", &ConditionData::LevelActions));
}

// This LevelActions is the shared list, run once after the entries if at least one held.
void LevelConditionBehaviour::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelConditionBehaviour, LevelBaseComponentBehaviour,
                                      "Game.Level.Components.LevelConditionBehaviour",
                                      field("Conditions", &LevelConditionBehaviour::Conditions),
                                      field("LevelActions", &LevelConditionBehaviour::LevelActions),
                                      field("Content", &LevelConditionBehaviour::Content));
}

}  // namespace Game::Level::Components
