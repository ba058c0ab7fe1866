#pragma once
// The debug screen's time jump: grants the energy the spirits would have regenerated and moves
// every stored timestamp earlier by the seconds, so the next checks see that much time passed.
#include <cstdint>

namespace Commands {
struct CommandContext;
}

namespace Commands::DebugCommands {

class DebugMoveTimeForwardCommand {
public:
    explicit DebugMoveTimeForwardCommand(std::int32_t plusSeconds);
    DebugMoveTimeForwardCommand(const CommandContext& context, std::int32_t plusSeconds);
};

}  // namespace Commands::DebugCommands
