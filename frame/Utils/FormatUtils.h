#pragma once
// Duration texts of timers and number parsing that ignores the process locale.
#include <chrono>
#include <string>
#include <string_view>

#include "engine/Time.h"

namespace Utils {

class FormatUtils {
public:
    using Duration = std::chrono::system_clock::duration;

    // The two largest units from the largest non-zero one: "2d 5h", "3h 4m", "5m 6s", "7s".
    // A negative duration (a timer already run out) reads as zero.
    static std::string FormatTime(Duration duration);
    // Only the non-zero hours, minutes and seconds ("1h 3s"); days are not shown.
    static std::string FormatTimeValidOnly(Duration duration);

    // Surrounding white space and a leading sign are allowed; nothing else may follow the number.
    static bool TryParseFloat(std::string_view text, float& value);
    static bool TryParseInt(std::string_view text, int& value);
    // "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd", "MM/dd/yyyy HH:mm:ss" or
    // "MM/dd/yyyy", read as UTC.
    static bool TryParseDateTime(std::string_view text, Engine::UtcTimePoint& value);
};

}  // namespace Utils
