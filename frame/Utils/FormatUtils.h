#pragma once
// Duration texts of timers and number parsing that ignores the process locale.
#include <chrono>
#include <string>
#include <string_view>

#include "frame/Utils/DateTime.h"

namespace Utils {

class FormatUtils {
public:
    using Duration = std::chrono::system_clock::duration;

    // The two largest units from the largest non-zero one: "2d 5h", "3h 4m", "5m 6s", "7s".
    // A negative duration (a timer already run out) reads as zero.
    static std::string FormatTime(Duration duration);
    // Only the non-zero hours, minutes and seconds ("1h 3s"); days are not shown.
    static std::string FormatTimeValidOnly(Duration duration);

    // The invariant culture's float style: surrounding white space, a leading sign, a decimal
    // point and an exponent; "Infinity", "-Infinity" and "NaN" (any case). A value beyond the
    // float range reads as infinity, one too small for it as zero. Never throws.
    static bool TryParseFloat(std::string_view text, float& value);
    // Surrounding white space and a leading sign; decimal digits only.
    static bool TryParseInt(std::string_view text, int& value);
    // The invariant culture's date and time forms, without styles: a date as "yyyy-M-d",
    // "yyyy/M/d", "M/d/yyyy", "MMMM d, yyyy" or "d MMMM yyyy" (English month names, full or
    // abbreviated; a leading day name is allowed), a time as "H:mm", "H:mm:ss" or
    // "H:mm:ss.fffffff" with an optional AM or PM, joined by a space (or "T" after an ISO date).
    // A date alone is midnight, a time alone is on today's date; both have an unspecified kind.
    // A zone ("Z", "GMT", "+02:00", "-05") converts the time to this device's local time (kind
    // Local).
    static bool TryParseDateTime(std::string_view text, DateTime& value);
};

}  // namespace Utils
