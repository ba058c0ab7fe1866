#include "frame/Utils/TimeUtils.h"

#include <chrono>
#include <stdexcept>

namespace Utils {
namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
// Ticks from 0001-01-01 to 1970-01-01.
constexpr std::int64_t EpochTicks = 621'355'968'000'000'000;

}  // namespace

Engine::UtcTimePoint TimeUtils::UnixTimeStampToDateTime(double seconds) {
    auto offset = std::chrono::duration_cast<Engine::UtcTimePoint::duration>(std::chrono::duration<double>(seconds));
    return Engine::UtcTimePoint() + offset;
}

double TimeUtils::DateTimeToUnixTimeStamp(Engine::UtcTimePoint time) {
    return std::chrono::duration<double>(time.time_since_epoch()).count();
}

Engine::UtcTimePoint DateTimeExtensions::Truncate(Engine::UtcTimePoint date, std::int64_t resolution) {
    if (resolution <= 0) throw std::invalid_argument("Truncate needs a resolution above 0");
    auto sinceEpoch = date.time_since_epoch();
    auto ticks = std::chrono::duration_cast<Ticks>(sinceEpoch);
    // Ticks of the time point itself, sub-tick rest included in what is dropped.
    std::int64_t total = ticks.count() + EpochTicks;
    std::int64_t rest = total % resolution;
    if (rest < 0) rest += resolution;
    auto kept = Ticks(ticks.count() - rest);
    return Engine::UtcTimePoint(std::chrono::duration_cast<Engine::UtcTimePoint::duration>(kept));
}

Engine::UtcTimePoint DateTimeExtensions::TruncateToSeconds(Engine::UtcTimePoint date) {
    return Truncate(date, TicksPerSecond);
}

}  // namespace Utils
