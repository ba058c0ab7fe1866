#include "gamestate/commands/dailypuzzle/DailyPuzzleSeenCommand.h"

#include <string>

#include "frame/DebugLog.h"
#include "gamestate/commands/CommandModels.h"

namespace Commands::DailyPuzzle {

using State = Model::Quests::PuzzleChallangeSeenData::State;

DailyPuzzleSeenCommand::DailyPuzzleSeenCommand(std::int32_t puzzleId, State state) {
    DebugLog::Log("DEBUG - COMMAND - DailyPuzzleSeenCommand");
    const auto raw = static_cast<std::int32_t>(state);
    if (raw < static_cast<std::int32_t>(State::NotSeen) || raw > static_cast<std::int32_t>(State::SeenReady)) {
        DebugLog::Log("DEBUG - DAILY PUZZLE CHALLANGE - seen state " + std::to_string(raw) + " of challenge " +
                          std::to_string(puzzleId) + " is not a seen state; ignored",
                      true);
        return;
    }
    auto& player = *CurrentModels().PlayerModel;
    player.AddDailyPuzzleSeen(puzzleId, state);
    player.Events.OnDailyPuzzleSeen.Raise();
}

}  // namespace Commands::DailyPuzzle
