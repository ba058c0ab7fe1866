#pragma once
// The game's date type: 100-nanosecond ticks from 0001-01-01 00:00:00 up to 9999-12-31, with
// the kind of clock it belongs to. Every date the game holds (save records, game data, the
// server clock) is one of these. The save files hold it as ISO 8601 text; the kind shows as its zone mark
// ("Z" for UTC, the local offset for local, nothing for unspecified).
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Time.h"

enum class DateTimeKind : std::int32_t { Unspecified = 0, Utc = 1, Local = 2 };

struct DateTime {
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = TicksPerSecond * 86'400;
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    // Ticks of 1970-01-01 00:00:00.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    std::int64_t Ticks = 0;
    DateTimeKind Kind = DateTimeKind::Unspecified;

    constexpr DateTime() = default;
    constexpr DateTime(std::int64_t ticks, DateTimeKind kind) : Ticks(ticks), Kind(kind) {}

    static constexpr DateTime MinValue() { return {}; }
    static constexpr DateTime MaxValue() { return {MaxTicks, DateTimeKind::Unspecified}; }
    // Calendar fields; month and day from 1. Out-of-range values give nothing.
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour, int minute, int second,
                                             std::int64_t fractionTicks, DateTimeKind kind);
    static DateTime FromUtc(Engine::UtcTimePoint time);
    // The same instant on the system clock, clamped to the range that clock can hold.
    Engine::UtcTimePoint ToUtc() const;

    // The game clock as records read it when they are built. By default the device's UTC time;
    // the application object points it at its per-frame server time.
    static DateTime ServerNow();
    static void SetServerTimeSource(std::function<DateTime()> source);

    // "yyyy-MM-ddTHH:mm:ss" with up to seven fraction digits (trailing zeros dropped) and the zone mark.
    std::string ToIsoString() const;
    // Reads the form above; a zone offset makes a local time (converted to this device's zone).
    static std::optional<DateTime> ParseIso(std::string_view text);
    // The local time of this device at a UTC instant (kind Local); nothing outside the range.
    static std::optional<DateTime> LocalFromUtc(std::int64_t utcTicks);

    // Dates compare by their ticks alone, whatever their kind.
    friend constexpr bool operator==(const DateTime& a, const DateTime& b) { return a.Ticks == b.Ticks; }
    friend constexpr auto operator<=>(const DateTime& a, const DateTime& b) { return a.Ticks <=> b.Ticks; }
};
