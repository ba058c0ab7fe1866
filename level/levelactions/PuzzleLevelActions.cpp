/*
 * Forwards each action to the puzzle piece it controls: doors, valve and socket puzzle through a
 * method on the piece, decorations and NPC through a state command on the piece's record. Every
 * Execute calls the base first, so its line is written even when the reference turns out empty.
 * List actions carry on past a bad entry; single-target ones stop.
 */
#include "level/levelactions/PuzzleLevelActions.h"

#include "frame/DebugLog.h"
#include "gamestate/commands/level/StateCommands.h"
#include "level/components/LevelDoorBehaviour.h"
#include "level/decorations/LevelDecorationBehaviour.h"
#include "level/decorations/LevelFluidValveBehaviour.h"
#include "level/npcs/LevelNPCBehaviour.h"
#include "level/puzzles/LevelSocketPuzzleBehaviour.h"

namespace Game::Level::LevelActions {

void LevelActionDoorEnable::Execute() {
    LevelActionBase::Execute();
    // A copy, so the loop holds if enabling a door leads to a change of Doors.
    const auto doors = Doors;
    for (const auto& entry : doors) {
        if (auto* door = entry.Get()) door->InteractionEnable();
        else DebugLog::Log("You have empty Door in " + ToString(), true);
    }
}

void LevelActionFluidValveSetVolume::Execute() {
    LevelActionBase::Execute();
    auto* valve = Valve.Get();
    if (valve == nullptr) {
        DebugLog::Log("You have empty Valve in " + ToString(), true);
        return;
    }
    valve->SetToState(FluidStateSetTo);
}

void LevelActionDecorationSetState::Execute() {
    LevelActionBase::Execute();
    const auto decorations = Decorations;
    for (const auto& entry : decorations) {
        auto* decoration = entry.Get();
        if (decoration == nullptr || !decoration->Content) {
            DebugLog::Log("You have empty Decoration in " + ToString(), false);
            continue;
        }
        // Nothing is called on the temporary, so the command does its work by being constructed.
        Commands::Level::DecorationSetStateCommand{*decoration->Content, StateIndex, decoration};
    }
}

void LevelActionNPCSetState::Execute() {
    LevelActionBase::Execute();
    auto* npc = NPC.Get();
    // Ends without a message, so a missing NPC or record leaves only the base line in the log.
    if (npc == nullptr || !npc->Content) return;
    Commands::Level::NPCSetStateCommand{npc, *npc->Content, StateIndex};
}

void LevelActionSocketPuzzleStart::Execute() {
    LevelActionBase::Execute();
    auto* puzzle = SocketPuzzle.Get();
    if (puzzle == nullptr) {
        DebugLog::Log("You have empty SocketPuzzle in " + ToString(), true);
        return;
    }
    puzzle->StartPuzzle();
}

}  // namespace Game::Level::LevelActions
