/*
 * Turns the answer into a value for the player's NextRateBoxAt. Yes stores the largest date at
 * once; the other two answers each pick a setting in days, which addDays adds to the context's
 * server time.
 */
#include "gamestate/commands/player/RateBoxClosedCommand.h"

#include <algorithm>
#include <stdexcept>

#include "gamestate/commands/CommandModels.h"

namespace Commands::Player {

namespace {

DateTime addDays(const DateTime& time, std::int32_t days) {
    // Beyond the date range either way, so the product cannot overflow.
    constexpr std::int64_t kDaysInRange = DateTime::MaxTicks / DateTime::TicksPerDay + 1;
    // The + 1 makes up for the division's lost remainder, so the clamped days still reach past
    // either end of the range. The second clamp then lands on exactly 0 or MaxTicks.
    std::int64_t clampedDays = std::clamp<std::int64_t>(days, -kDaysInRange, kDaysInRange);
    std::int64_t ticks = std::clamp<std::int64_t>(time.Ticks + clampedDays * DateTime::TicksPerDay, 0,
                                                  DateTime::MaxTicks);
    return DateTime(ticks, time.Kind);
}

}  // namespace

RateBoxClosedCommand::RateBoxClosedCommand(Answer answer) : RateBoxClosedCommand(CommandContext::Current(), answer) {}

RateBoxClosedCommand::RateBoxClosedCommand(const CommandContext& context, Answer answer) {
    // An enum can hold a number cast from outside its named values; without this check such a
    // number would be handled as Ask below.
    if (answer != Answer::No && answer != Answer::Yes && answer != Answer::Ask)
        throw std::out_of_range("answer: not a rate box answer");
    auto& player = *context.models.PlayerModel;
    if (answer == Answer::Yes) {
        player.NextRateBoxAt = DateTime::MaxValue();
        return;
    }
    const char* key = answer == Answer::No ? Definition::ConfigDefinition::CONFIG_RATE_BOX_REPEAT_DAYS_ANSWER_NO
                                           : Definition::ConfigDefinition::CONFIG_RATE_BOX_REPEAT_DAYS_ANSWER_ASK;
    std::int32_t days = context.definitions.GetConfigDefinition(key).GetIntValue();
    player.NextRateBoxAt = addDays(context.serverTime, days);
}

}  // namespace Commands::Player
