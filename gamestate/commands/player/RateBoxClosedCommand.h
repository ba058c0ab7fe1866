#pragma once
// The rate box was closed with one of its three answers: schedules when it may open again.
#include <cstdint>

namespace Commands {
struct CommandContext;
}

namespace Commands::Player {

class RateBoxClosedCommand {
public:
    enum class Answer : std::int32_t { No = 0, Yes = 1, Ask = 2 };

    // Yes: never again. No and Ask: the server time plus the answer's setting in days (-1 day
    // when it does not parse). Any other value throws std::out_of_range and changes nothing.
    explicit RateBoxClosedCommand(Answer answer);
    RateBoxClosedCommand(const CommandContext& context, Answer answer);
};

}  // namespace Commands::Player
