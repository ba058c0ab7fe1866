/*
 * Checks the state first, then stores it in the player model and raises the event. Both
 * constructors take these same steps and differ only in where the models come from. A refused
 * state ends at the check, so neither the model nor the event's listeners notice it.
 */
#include "gamestate/commands/dailypuzzle/DailyPuzzleSeenCommand.h"

#include <string>

#include "frame/DebugLog.h"
#include "gamestate/commands/CommandModels.h"

namespace Commands::DailyPuzzle {

using State = Model::Quests::PuzzleChallangeSeenData::State;

namespace {

// Logs the command, and a value that is not a seen state.
bool isSeenState(std::int32_t puzzleId, State state) {
    DebugLog::Log("DEBUG - COMMAND - DailyPuzzleSeenCommand");
    const auto raw = static_cast<std::int32_t>(state);
    // Compared as integers because a cast can give the enum a value it has no name for; both end
    // states are accepted.
    if (raw < static_cast<std::int32_t>(State::NotSeen) || raw > static_cast<std::int32_t>(State::SeenReady)) {
        DebugLog::Log("DEBUG - DAILY PUZZLE CHALLANGE - seen state " + std::to_string(raw) + " of challenge " +
                          std::to_string(puzzleId) + " is not a seen state; ignored",
                      true);
        return false;
    }
    return true;
}

void record(Models& models, std::int32_t puzzleId, State state) {
    auto& player = *models.PlayerModel;
    player.AddDailyPuzzleSeen(puzzleId, state);
    // Raised after the store, so a listener reading the player finds the call already applied.
    player.Events.OnDailyPuzzleSeen.Raise();
}

}  // namespace

DailyPuzzleSeenCommand::DailyPuzzleSeenCommand(std::int32_t puzzleId, State state) {
    if (isSeenState(puzzleId, state)) record(CommandContext::Current().models, puzzleId, state);
}

DailyPuzzleSeenCommand::DailyPuzzleSeenCommand(const CommandContext& context, std::int32_t puzzleId, State state) {
    if (isSeenState(puzzleId, state)) record(context.models, puzzleId, state);
}

}  // namespace Commands::DailyPuzzle
