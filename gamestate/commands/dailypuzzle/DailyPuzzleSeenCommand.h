#pragma once
// Records how far the player has seen a daily puzzle challenge; a stored state only rises.
#include <cstdint>

#include "gamestate/records/SeenData.h"

namespace Commands {
struct CommandContext;
}

namespace Commands::DailyPuzzle {

class DailyPuzzleSeenCommand {
public:
    // A state outside NotSeen … SeenReady is logged and changes nothing.
    DailyPuzzleSeenCommand(std::int32_t puzzleId, Model::Quests::PuzzleChallangeSeenData::State state);
    // Without a context: CommandContext::Current(), asked only for a state it records.
    DailyPuzzleSeenCommand(const CommandContext& context, std::int32_t puzzleId,
                           Model::Quests::PuzzleChallangeSeenData::State state);
};

}  // namespace Commands::DailyPuzzle
