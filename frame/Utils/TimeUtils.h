#pragma once
// Unix time stamps and truncation of dates to a tick resolution, on the game's date type (one
// tick is 100 ns, counted from 0001-01-01 as the game data and the save files count them).
#include <cstdint>

#include "frame/Utils/DateTime.h"

namespace Utils {

class TimeUtils {
public:
    // 1970-01-01 00:00:00 of the given kind plus the seconds (to the nearest tick). A result
    // outside 0001-01-01 .. 9999-12-31, or seconds that are not finite, throw std::out_of_range.
    static DateTime UnixTimeStampToDateTime(double seconds, DateTimeKind kind);
    // Seconds from 1970-01-01 00:00:00 of the given kind to the date; kinds are not converted.
    static double DateTimeToUnixTimeStamp(const DateTime& time, DateTimeKind kind);
};

class DateTimeExtensions {
public:
    static constexpr std::int64_t TicksPerSecond = DateTime::TicksPerSecond;

    // A date of the same kind whose ticks lose the remainder of a division by `resolution`.
    static DateTime Truncate(const DateTime& date, std::int64_t resolution);
    static DateTime TruncateToSeconds(const DateTime& date);
};

}  // namespace Utils
