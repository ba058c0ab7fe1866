/*
 * Carries out scripted changes to the level's pieces: blockers, decorations, doors, draggables,
 * valves, NPCs, rooms, socket puzzles and triggers. An action resolves its handles, reports empty
 * ones, and then either calls the piece's behaviour directly or builds a command on its record,
 * the Content. Where the view has to follow, it is updated after the command, and a handle taken
 * beforehand shows whether the piece still exists. State indices for decorations and NPCs are
 * checked here, whereas valves check their own. The RegisterType functions tie the fields to their
 * scene names.
 */
#include "level/levelactions/catalogue/PieceActions.h"

#include "engine/Transform.h"
#include "engine/scene/ComponentRegistration.h"
#include "frame/Constants.h"
#include "frame/Utils/TilePos.h"
#include "gamestate/commands/level/ContentCommands.h"
#include "gamestate/commands/level/DraggableCommands.h"
#include "gamestate/commands/level/StateCommands.h"
#include "gamestate/commands/level/TriggerCommands.h"
#include "level/components/LevelDoorBehaviour.h"
#include "level/components/LevelRoomBehaviour.h"
#include "level/components/LevelTileBlockerBehaviour.h"
#include "level/components/LevelGridPointBehaviour.h"
#include "level/decorations/LevelDecorationBehaviour.h"
#include "level/decorations/LevelDecorationWaterBehaviour.h"
#include "level/decorations/LevelFluidValveBehaviour.h"
#include "level/draggables/LevelDraggableBehaviour.h"
#include "level/levelactions/catalogue/CatalogueSupport.h"
#include "level/levelactions/catalogue/StateStep.h"
#include "level/npcs/LevelNPCBehaviour.h"
#include "level/puzzles/LevelSocketPuzzleBehaviour.h"
#include "level/triggers/LevelTriggerFloorBehaviour.h"
#include "level/triggers/LevelTriggerLeverBehaviour.h"

namespace Game::Level::LevelActions {

using Catalogue::ForEachPresent;
using Catalogue::IsPresent;
using Catalogue::LogMissing;
using Catalogue::LogStateOutOfRange;

namespace {

// The decoration actions report an empty entry on the normal channel.
const std::string EMPTY_DECORATION = "You have empty Decoration in ";

// Accepts 0 up to count - 1 and logs anything else. With three states, 0 to 2 pass while -1 and 3
// are refused; with no states every index is refused. The size is cast to int first so that a
// negative index is compared as a signed number.
bool DecorationHasState(const LevelActionBase& action, const Components::LevelDecorationBehaviour& decoration, int index) {
    const int count = static_cast<int>(decoration.DecorationStates.size());
    if (index >= 0 && index < count) return true;
    LogStateOutOfRange(action, decoration.ToString(), index, count);
    return false;
}

// Same range rule as for decorations, measured against the States list on the behaviour and not
// against the record.
bool NpcHasState(const LevelActionBase& action, const Components::LevelNPCBehaviour& npc, int index) {
    const int count = static_cast<int>(npc.States.size());
    if (index >= 0 && index < count) return true;
    LogStateOutOfRange(action, npc.ToString(), index, count);
    return false;
}

// Common entry of the four valve actions. It resolves the handle and logs a missing valve itself,
// so callers only need to stop on null and must not log a second time.
Components::LevelFluidValveBehaviour* PresentValve(const LevelActionBase& action,
                                                   const Engine::Handle<Components::LevelFluidValveBehaviour>& valve) {
    auto* v = valve.Get();
    if (IsPresent(v)) return v;
    LogMissing(action, "You have empty Valve in ");
    return nullptr;
}

// The list of states belongs to the record and may be absent, which counts as zero states. Callers
// must allow for that: the last index computed from it is then -1.
int FluidStateCount(const Components::LevelFluidValveBehaviour& valve) {
    return valve.Content->FluidStates ? static_cast<int>(valve.Content->FluidStates->size()) : 0;
}

}  // namespace

// Goes through the behaviour's own ChangeBlocker, so unlike the water action below it builds no
// command and does no refresh of its own.
void Blocker::LevelActionBlockerActivator::Execute() {
    LevelActionBase::Execute();
    ForEachPresent(*this, Blockers, "You have empty Blocker in ", true,
                   [this](Components::LevelTileBlockerBehaviour& blocker) { blocker.ChangeBlocker(SetToActive); });
}

void DecorationWaters::LevelActionDecorationWaterSetActive::Execute() {
    LevelActionBase::Execute();
    ForEachPresent(*this, decorationWaters, EMPTY_DECORATION, false, [this](Components::LevelDecorationWaterBehaviour& water) {
        // The reference says nothing about whether the piece outlives the command, so a handle is
        // taken while it is surely alive. Taking it after the command would be too late.
        Engine::Handle<Components::LevelDecorationWaterBehaviour> alive(&water);
        Commands::Level::DecorationWaterSetActiveCommand{*water.Content, isActive};
        // The record is changed first and the view refreshed second; in the other order Refresh
        // would still find the old value in the record.
        if (alive) water.Refresh(false);
    });
}

// Moves each decoration on from its own current state. Count and start index are read per
// decoration, so one AddToState can lead to different states within the same list.
// DecorationStateStep works out the target from the step, the number of states and
// StopOnLastIndex.
void Decorations::LevelActionDecorationAddState::Execute() {
    LevelActionBase::Execute();
    ForEachPresent(*this, Decorations, EMPTY_DECORATION, false, [this](Components::LevelDecorationBehaviour& decoration) {
        const int count = static_cast<int>(decoration.DecorationStates.size());
        const int next = DecorationStateStep(decoration.Content->StateIndex, AddToState, count, StopOnLastIndex);
        // The computed index is checked all the same: a result of 3 for a decoration with three
        // states is logged and not applied. The return leaves the lambda only, so the decorations
        // after this one are still handled.
        if (!DecorationHasState(*this, decoration, next)) return;
        // The command is given the behaviour along with the record. Nothing here touches the
        // decoration afterwards, so no handle is needed.
        Commands::Level::DecorationSetStateCommand{*decoration.Content, next, &decoration};
    });
}

// Like the water action, it stores the flag, then refreshes if the decoration is still there. An
// empty entry goes to the normal log channel, as for the other decoration actions.
void Decorations::LevelActionDecorationSetActive::Execute() {
    LevelActionBase::Execute();
    ForEachPresent(*this, Decorations, EMPTY_DECORATION, false, [this](Components::LevelDecorationBehaviour& decoration) {
        Engine::Handle<Components::LevelDecorationBehaviour> alive(&decoration);
        Commands::Level::DecorationSetActiveCommand{*decoration.Content, isActive};
        if (alive) decoration.Refresh(true);
    });
}

void Decorations::LevelActionDecorationSetState::Execute() {
    LevelActionBase::Execute();
    ForEachPresent(*this, Decorations, EMPTY_DECORATION, false, [this](Components::LevelDecorationBehaviour& decoration) {
        // StateIndex is one absolute index for the whole list. If it is 2, a decoration with three
        // states takes it, while one with two states is logged and left as it was.
        if (!DecorationHasState(*this, decoration, StateIndex)) return;
        Commands::Level::DecorationSetStateCommand{*decoration.Content, StateIndex, &decoration};
    });
}

// The door actions have no field besides the list; the choice of class decides the outcome. Each
// calls one method of the door's behaviour, and the lambda captures nothing because it needs
// nothing from the action.
void Doors::LevelActionDoorDisable::Execute() {
    LevelActionBase::Execute();
    ForEachPresent(*this, Doors, "You have empty Door in ", true,
                   [](Components::LevelDoorBehaviour& door) { door.InteractionDisable(); });
}

void Doors::LevelActionDoorEnable::Execute() {
    LevelActionBase::Execute();
    ForEachPresent(*this, Doors, "You have empty Door in ", true,
                   [](Components::LevelDoorBehaviour& door) { door.InteractionEnable(); });
}

// The one door action whose result depends on the door's present condition, so running it a second
// time is not the same as running it once.
void Doors::LevelActionDoorToggle::Execute() {
    LevelActionBase::Execute();
    ForEachPresent(*this, Doors, "You have empty Door in ", true,
                   [](Components::LevelDoorBehaviour& door) { door.InteractionToggle(); });
}

void Draggables::LevelActionDraggableMove::Execute() {
    LevelActionBase::Execute();
    auto* draggable = Draggable.Get();
    auto* target = TargetPosition.Get();
    // The target only lends its position, so a non-null pointer is enough, while the draggable
    // must pass IsPresent because its record is used. One message covers both cases and does not
    // tell which of the two was missing.
    if (!IsPresent(draggable) || target == nullptr) {
        LogMissing(*this, "You have empty Draggable or invalid TargetPosition in ");
        return;
    }
    Engine::Handle<Components::LevelDraggableBehaviour> alive(draggable);
    // Copied before the command runs, so the target is not needed again and may even be removed by
    // what the command sets off.
    const Engine::Vector3 to = target->transform()->position();
    Commands::Level::DraggableMoveCommand{Utils::TilePos::GetTilePosFromPosition(draggable->transform()->position()),
                                          Utils::TilePos::GetTilePosFromPosition(to), *draggable->Content, nullptr};
    // The command works with tiles, but the view is placed at the target's exact position. A
    // target standing off the centre of its tile therefore leaves the piece off centre too.
    if (alive) draggable->transform()->SetPosition(to);
}

// Changes the flag on the record alone; neither the position nor the view is touched here.
void Draggables::LevelActionDraggableSetIsDraggable::Execute() {
    LevelActionBase::Execute();
    ForEachPresent(*this, Draggables, "You have empty Draggable in ", true, [this](Components::LevelDraggableBehaviour& draggable) {
        Commands::Level::DraggableSetIsDraggableCommand{*draggable.Content, IsDraggable};
    });
}

void Draggables::LevelActionDraggbaleSwap::Execute() {
    LevelActionBase::Execute();
    auto* a = DraggbaleA.Get();
    auto* b = DraggbaleB.Get();
    // Both pieces must be present, otherwise neither is moved. There is no half swap with one
    // piece going to an empty place.
    if (!IsPresent(a) || !IsPresent(b)) {
        LogMissing(*this, "You have empty DraggbaleA or DraggbaleB in ");
        return;
    }
    Engine::Handle<Components::LevelDraggableBehaviour> aliveA(a), aliveB(b);
    // Both positions are saved before anything moves. With A at x = 1 and B at x = 4, A goes to 4
    // and B to 1. Were A's position read only after A had moved, B would be sent to 4 as well and
    // the two would end on the same spot.
    const Engine::Vector3 positionA = a->transform()->position();
    const Engine::Vector3 positionB = b->transform()->position();
    Commands::Level::DraggableSwapCommand{Utils::TilePos::GetTilePosFromPosition(positionA),
                                          Utils::TilePos::GetTilePosFromPosition(positionB), *a->Content, *b->Content};
    // Each piece has its own handle, so if the command causes one to disappear, the other still
    // goes to its new place.
    if (aliveA) a->transform()->SetPosition(positionB);
    if (aliveB) b->transform()->SetPosition(positionA);
}

// Computes the new index from the valve's current one, the step and the number of states, then
// lets the valve apply it. The action has no range check of its own.
void FluidValves::LevelActionFluidValveAddVolume::Execute() {
    LevelActionBase::Execute();
    auto* valve = PresentValve(*this, Valve);
    if (valve == nullptr) return;
    // The valve refuses an index outside its states itself, with its own line.
    valve->SetToState(FluidValveStateStep(valve->Content->CurrentStateIndex, AddToValveState, FluidStateCount(*valve),
                                          StopOnLastIndex));
}

void FluidValves::LevelActionFluidValveMaxVolume::Execute() {
    LevelActionBase::Execute();
    // The highest volume is the last state: four states give index 3. A valve without states gives
    // -1, which falls under the valve's own refusal.
    if (auto* valve = PresentValve(*this, Valve)) valve->SetToState(FluidStateCount(*valve) - 1);
}

void FluidValves::LevelActionFluidValveMinVolume::Execute() {
    LevelActionBase::Execute();
    // The lowest volume is the first state. With no states at all, even 0 is out of range and is
    // left for the valve to refuse.
    if (auto* valve = PresentValve(*this, Valve)) valve->SetToState(0);
}

void FluidValves::LevelActionFluidValveSetVolume::Execute() {
    LevelActionBase::Execute();
    // The scene's number is passed on unchecked, since SetToState does the range check.
    if (auto* valve = PresentValve(*this, Valve)) valve->SetToState(FluidStateSetTo);
}

void Npc::LevelActionNPCSetState::Execute() {
    LevelActionBase::Execute();
    auto* npc = NPC.Get();
    if (!IsPresent(npc)) {
        LogMissing(*this, "You have empty NPC in ");
        return;
    }
    // Must come before the command, which is then given only an index that exists in the NPC's
    // States.
    if (!NpcHasState(*this, *npc, StateIndex)) return;
    Commands::Level::NPCSetStateCommand{npc, *npc->Content, StateIndex};
}

void Npc::LevelActionNpcAddState::Execute() {
    LevelActionBase::Execute();
    auto* npc = NPC.Get();
    if (!IsPresent(npc)) {
        LogMissing(*this, "You have empty NPC in ");
        return;
    }
    // The step is fixed at one, with no wrap-around and no setting to stop at the end. With three
    // states, an NPC in state 1 goes to 2; on the next run 3 is refused with a log line and it
    // stays in 2.
    const int next = npc->Content->StatesIndex + 1;
    if (!NpcHasState(*this, *npc, next)) return;
    Commands::Level::NPCSetStateCommand{npc, *npc->Content, next};
}

// RefreshVisibility takes no argument, so the new value has to be in the record before it is
// called. The handle covers the case that a room is gone once the command has run.
void Rooms::LevelActionRoomSetVisibility::Execute() {
    LevelActionBase::Execute();
    ForEachPresent(*this, Rooms, "You have empty Room in ", true, [this](Components::LevelRoomBehaviour& room) {
        Engine::Handle<Components::LevelRoomBehaviour> alive(&room);
        Commands::Level::RoomSetVisibilityCommand{*room.Content, IsVisible};
        if (alive) room.RefreshVisibility();
    });
}

void SocketPuzzles::LevelActionSocketPuzzleStart::Execute() {
    LevelActionBase::Execute();
    auto* puzzle = SocketPuzzle.Get();
    // Only an unset handle is refused here; whatever else decides about starting is left to
    // StartPuzzle.
    if (puzzle == nullptr) {
        LogMissing(*this, "You have empty SocketPuzzle in ");
        return;
    }
    puzzle->StartPuzzle();
}

void TriggerFloors::LevelActionTriggerFloorLock::Execute() {
    LevelActionBase::Execute();
    ForEachPresent(*this, TriggerFloors, "You have empty TriggerFloor in ", true,
                   [this](Components::LevelTriggerFloorBehaviour& floor) {
                       // Works on the floor's record, with Lock passed as a value: true and false
                       // go through the same command, so one class serves for locking and
                       // unlocking.
                       Commands::Level::LevelTriggerFloorLockCommand{*floor.Content, Lock};
                   });
}

void TriggerLevers::LevelActionTriggerLeverLock::Execute() {
    LevelActionBase::Execute();
    ForEachPresent(*this, Levers, "You have empty Lever in ", true, [this](Components::LevelTriggerLeverBehaviour& lever) {
        // Takes the lever's behaviour and not its record, unlike the floor lock above. No step
        // follows, so the lever's survival need not be checked.
        Commands::Level::LevelTriggerLeverLockCommand{&lever, Lock};
    });
}

// Opens the record first and then plays the opening animation on the view. A lever that disappears
// during the command is skipped without a line, and the rest of the list goes on.
void TriggerLevers::LevelActionTriggerLeverOpen::Execute() {
    LevelActionBase::Execute();
    ForEachPresent(*this, Levers, "You have empty Lever in ", true, [](Components::LevelTriggerLeverBehaviour& lever) {
        Engine::Handle<Components::LevelTriggerLeverBehaviour> alive(&lever);
        Commands::Level::LevelTriggerLeverOpenCommand{*lever.Content};
        if (alive) lever.PlayAnimation(Constants::TRIGGER_LEVER_ANIMATION_OPEN);
    });
}

void Blocker::LevelActionBlockerActivator::RegisterType() {
    CATALOGUE_ACTION(Blocker, LevelActionBlockerActivator, field("Blockers", &Blocker::LevelActionBlockerActivator::Blockers),
                     field("SetToActive", &Blocker::LevelActionBlockerActivator::SetToActive));
}

// The keys decorationWaters and isActive begin with a small letter, unlike many others here. They
// have to stay spelled exactly as the scenes have them.
void DecorationWaters::LevelActionDecorationWaterSetActive::RegisterType() {
    CATALOGUE_ACTION(DecorationWaters, LevelActionDecorationWaterSetActive,
                     field("decorationWaters", &DecorationWaters::LevelActionDecorationWaterSetActive::decorationWaters),
                     field("isActive", &DecorationWaters::LevelActionDecorationWaterSetActive::isActive));
}

void Decorations::LevelActionDecorationAddState::RegisterType() {
    CATALOGUE_ACTION(Decorations, LevelActionDecorationAddState,
                     field("Decorations", &Decorations::LevelActionDecorationAddState::Decorations),
                     field("AddToState", &Decorations::LevelActionDecorationAddState::AddToState),
                     field("StopOnLastIndex", &Decorations::LevelActionDecorationAddState::StopOnLastIndex));
}

void Decorations::LevelActionDecorationSetActive::RegisterType() {
    CATALOGUE_ACTION(Decorations, LevelActionDecorationSetActive,
                     field("Decorations", &Decorations::LevelActionDecorationSetActive::Decorations),
                     field("isActive", &Decorations::LevelActionDecorationSetActive::isActive));
}

void Decorations::LevelActionDecorationSetState::RegisterType() {
    CATALOGUE_ACTION(Decorations, LevelActionDecorationSetState,
                     field("Decorations", &Decorations::LevelActionDecorationSetState::Decorations),
                     field("StateIndex", &Decorations::LevelActionDecorationSetState::StateIndex));
}

void Doors::LevelActionDoorDisable::RegisterType() {
    CATALOGUE_ACTION(Doors, LevelActionDoorDisable, field("Doors", &Doors::LevelActionDoorDisable::Doors));
}

void Doors::LevelActionDoorEnable::RegisterType() {
    CATALOGUE_ACTION(Doors, LevelActionDoorEnable, field("Doors", &Doors::LevelActionDoorEnable::Doors));
}

void Doors::LevelActionDoorToggle::RegisterType() {
    CATALOGUE_ACTION(Doors, LevelActionDoorToggle, field("Doors", &Doors::LevelActionDoorToggle::Doors));
}

void Draggables::LevelActionDraggableMove::RegisterType() {
    CATALOGUE_ACTION(Draggables, LevelActionDraggableMove, field("Draggable", &Draggables::LevelActionDraggableMove::Draggable),
                     field("TargetPosition", &Draggables::LevelActionDraggableMove::TargetPosition));
}

void Draggables::LevelActionDraggableSetIsDraggable::RegisterType() {
    CATALOGUE_ACTION(Draggables, LevelActionDraggableSetIsDraggable,
                     field("Draggables", &Draggables::LevelActionDraggableSetIsDraggable::Draggables),
                     field("IsDraggable", &Draggables::LevelActionDraggableSetIsDraggable::IsDraggable));
}

// The spelling in the class name and in both keys belongs to the scene's names. Changing it here
// alone would break the match with scenes that use it.
void Draggables::LevelActionDraggbaleSwap::RegisterType() {
    CATALOGUE_ACTION(Draggables, LevelActionDraggbaleSwap, field("DraggbaleA", &Draggables::LevelActionDraggbaleSwap::DraggbaleA),
                     field("DraggbaleB", &Draggables::LevelActionDraggbaleSwap::DraggbaleB));
}

void FluidValves::LevelActionFluidValveAddVolume::RegisterType() {
    CATALOGUE_ACTION(FluidValves, LevelActionFluidValveAddVolume, field("Valve", &FluidValves::LevelActionFluidValveAddVolume::Valve),
                     field("AddToValveState", &FluidValves::LevelActionFluidValveAddVolume::AddToValveState),
                     field("StopOnLastIndex", &FluidValves::LevelActionFluidValveAddVolume::StopOnLastIndex));
}

void FluidValves::LevelActionFluidValveMaxVolume::RegisterType() {
    CATALOGUE_ACTION(FluidValves, LevelActionFluidValveMaxVolume, field("Valve", &FluidValves::LevelActionFluidValveMaxVolume::Valve));
}

void FluidValves::LevelActionFluidValveMinVolume::RegisterType() {
    CATALOGUE_ACTION(FluidValves, LevelActionFluidValveMinVolume, field("Valve", &FluidValves::LevelActionFluidValveMinVolume::Valve));
}

void FluidValves::LevelActionFluidValveSetVolume::RegisterType() {
    CATALOGUE_ACTION(FluidValves, LevelActionFluidValveSetVolume, field("Valve", &FluidValves::LevelActionFluidValveSetVolume::Valve),
                     field("FluidStateSetTo", &FluidValves::LevelActionFluidValveSetVolume::FluidStateSetTo));
}

void Npc::LevelActionNPCSetState::RegisterType() {
    CATALOGUE_ACTION(Npc, LevelActionNPCSetState, field("NPC", &Npc::LevelActionNPCSetState::NPC),
                     field("StateIndex", &Npc::LevelActionNPCSetState::StateIndex));
}

void Npc::LevelActionNpcAddState::RegisterType() {
    CATALOGUE_ACTION(Npc, LevelActionNpcAddState, field("NPC", &Npc::LevelActionNpcAddState::NPC));
}

void Rooms::LevelActionRoomSetVisibility::RegisterType() {
    CATALOGUE_ACTION(Rooms, LevelActionRoomSetVisibility, field("Rooms", &Rooms::LevelActionRoomSetVisibility::Rooms),
                     field("IsVisible", &Rooms::LevelActionRoomSetVisibility::IsVisible));
}

void SocketPuzzles::LevelActionSocketPuzzleStart::RegisterType() {
    CATALOGUE_ACTION(SocketPuzzles, LevelActionSocketPuzzleStart,
                     field("SocketPuzzle", &SocketPuzzles::LevelActionSocketPuzzleStart::SocketPuzzle));
}

void TriggerFloors::LevelActionTriggerFloorLock::RegisterType() {
    CATALOGUE_ACTION(TriggerFloors, LevelActionTriggerFloorLock,
                     field("TriggerFloors", &TriggerFloors::LevelActionTriggerFloorLock::TriggerFloors),
                     field("Lock", &TriggerFloors::LevelActionTriggerFloorLock::Lock));
}

void TriggerLevers::LevelActionTriggerLeverLock::RegisterType() {
    CATALOGUE_ACTION(TriggerLevers, LevelActionTriggerLeverLock, field("Levers", &TriggerLevers::LevelActionTriggerLeverLock::Levers),
                     field("Lock", &TriggerLevers::LevelActionTriggerLeverLock::Lock));
}

void TriggerLevers::LevelActionTriggerLeverOpen::RegisterType() {
    CATALOGUE_ACTION(TriggerLevers, LevelActionTriggerLeverOpen, field("Levers", &TriggerLevers::LevelActionTriggerLeverOpen::Levers));
}

}  // namespace Game::Level::LevelActions
