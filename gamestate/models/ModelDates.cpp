#include "gamestate/models/ModelDates.h"

#include <cmath>

namespace ModelDates {

DateTime AddTicks(const DateTime& time, std::int64_t ticks, bool* clamped) {
    // Both operands lie in [−MaxTicks, MaxTicks] for every caller, far from the int64 ends.
    std::int64_t sum = 0;
    bool hit = __builtin_add_overflow(time.Ticks, ticks, &sum);
    if (hit) sum = ticks < 0 ? 0 : DateTime::MaxTicks;
    if (sum < 0) {
        sum = 0;
        hit = true;
    } else if (sum > DateTime::MaxTicks) {
        sum = DateTime::MaxTicks;
        hit = true;
    }
    // A date already at the end it was pushed past lost nothing, so that is no clamp.
    if (clamped) *clamped = hit && sum != time.Ticks;
    return DateTime(sum, time.Kind);
}

DateTime AddSeconds(const DateTime& time, double seconds, bool* clamped) {
    double ticks = seconds * static_cast<double>(DateTime::TicksPerSecond);
    constexpr double limit = static_cast<double>(DateTime::MaxTicks);
    if (std::isnan(ticks)) ticks = 0.0;
    if (ticks > limit) ticks = limit;
    if (ticks < -limit) ticks = -limit;
    return AddTicks(time, static_cast<std::int64_t>(ticks), clamped);
}

double SecondsBetween(const DateTime& from, const DateTime& to) {
    return static_cast<double>(to.Ticks - from.Ticks) / static_cast<double>(DateTime::TicksPerSecond);
}

}  // namespace ModelDates
