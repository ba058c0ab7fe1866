#pragma once
// Unix time stamps and truncation of time points to a tick resolution (one tick is 100 ns,
// counted from 0001-01-01 as the game data and the save files count them).
#include <cstdint>

#include "engine/Time.h"

namespace Utils {

class TimeUtils {
public:
    static Engine::UtcTimePoint UnixTimeStampToDateTime(double seconds);
    static double DateTimeToUnixTimeStamp(Engine::UtcTimePoint time);
};

class DateTimeExtensions {
public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;

    // The time point minus the remainder of its tick count divided by `resolution` ticks.
    static Engine::UtcTimePoint Truncate(Engine::UtcTimePoint date, std::int64_t resolution);
    static Engine::UtcTimePoint TruncateToSeconds(Engine::UtcTimePoint date);
};

}  // namespace Utils
