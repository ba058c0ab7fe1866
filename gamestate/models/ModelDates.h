#pragma once
// Date arithmetic of the camp, shop and daily puzzle models. Every result stays inside the
// range a date can hold: a shift past either end stops there, so no stored time wraps.
#include <cstdint>

#include "frame/Utils/DateTime.h"

namespace ModelDates {

// `time` moved by `seconds` (either sign); `clamped`, when given, says whether an end was hit.
DateTime AddSeconds(const DateTime& time, double seconds, bool* clamped = nullptr);
DateTime AddTicks(const DateTime& time, std::int64_t ticks, bool* clamped = nullptr);
// (to − from) in seconds.
double SecondsBetween(const DateTime& from, const DateTime& to);

}  // namespace ModelDates
