/*
 * Converts between Unix seconds and tick dates, and cuts dates down to a resolution. The sums are
 * done in integer ticks relative to the Unix epoch, with doubles only for the seconds passed in or
 * out. A date's kind is carried along and never shifts the ticks.
 */
#include "frame/Utils/TimeUtils.h"

#include <cmath>
#include <stdexcept>

namespace Utils {

DateTime TimeUtils::UnixTimeStampToDateTime(double seconds, DateTimeKind kind) {
    auto outside = [] {
        return std::out_of_range("UnixTimeStampToDateTime: the date would lie outside 0001-01-01 .. 9999-12-31");
    };
    // Whole seconds and the fraction apart, so a tick is not lost to the double's precision.
    constexpr double span = static_cast<double>(DateTime::MaxTicks / DateTime::TicksPerSecond) + 1.0;
    // Must precede the cast below: converting a NaN or an oversized double to an integer is
    // undefined.
    if (!std::isfinite(seconds) || std::fabs(seconds) > span) throw outside();
    double whole = std::trunc(seconds);
    // 1.5 s becomes 10,000,000 + 5,000,000 ticks after the epoch; for -1.5 both parts are
    // negative.
    std::int64_t ticks = static_cast<std::int64_t>(whole) * DateTime::TicksPerSecond +
                         static_cast<std::int64_t>(std::nearbyint((seconds - whole) * DateTime::TicksPerSecond)) +
                         DateTime::UnixEpochTicks;
    if (ticks < 0 || ticks > DateTime::MaxTicks) throw outside();
    return DateTime(ticks, kind);
}

double TimeUtils::DateTimeToUnixTimeStamp(const DateTime& time, DateTimeKind) {
    std::int64_t ticks = time.Ticks - DateTime::UnixEpochTicks;
    // Quotient and remainder share a sign, so -15,000,000 ticks give -1 + -0.5 = -1.5.
    return static_cast<double>(ticks / DateTime::TicksPerSecond) +
           static_cast<double>(ticks % DateTime::TicksPerSecond) / DateTime::TicksPerSecond;
}

DateTime DateTimeExtensions::Truncate(const DateTime& date, std::int64_t resolution) {
    if (resolution <= 0) throw std::invalid_argument("Truncate needs a resolution above 0");
    // 25 ticks at resolution 10 become 20.
    return DateTime(date.Ticks - date.Ticks % resolution, date.Kind);
}

DateTime DateTimeExtensions::TruncateToSeconds(const DateTime& date) {
    return Truncate(date, TicksPerSecond);
}

}  // namespace Utils
