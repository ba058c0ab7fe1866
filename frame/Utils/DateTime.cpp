/*
 * Converts between tick counts, calendar dates, system clock points and ISO texts. A tick is 100
 * ns, and tick 0 is midnight on 0001-01-01, while the calendar helpers count days from 1970, so
 * epochDays bridges the two. ParseIso reads the fields, has FromParts check them, and passes a
 * text with an offset on to LocalFromUtc, which moves it to this device's zone. The server time
 * source is the one piece of shared mutable state and is reached under its mutex.
 */
#include "frame/Utils/DateTime.h"

#include <ctime>
#include <mutex>

namespace {

// Days from 1970-01-01 of a civil date (proleptic Gregorian), and back.
constexpr std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the year before, which puts the leap day last in
    // the shifted year: 2024-02-29 is handled as part of 2023.
    y -= m <= 2;
    // Integer division rounds towards zero; taking off 399 first makes it round down, so year -1
    // falls in era -1 and yoe stays within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the year counted from 1 March: 1 March gives 0, and 29 February gives 337 + 28 = 365.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years hold 146097 days, and 719468 is the day count from 0000-03-01 to 1970-01-01, so
    // that date returns 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    std::int64_t y;
    unsigned m, d;
};

constexpr Civil civilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Leap days are taken out before dividing by 365. For the last day of an era, 146096 - 100 + 4
    // - 1 = 145999 gives year 399; a plain division would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Month counted from March as 0. Day 306 gives mp 10, which becomes month 1 and day 1: 1
    // January.
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February go back to the calendar year they were moved out of.
    return {y + (m <= 2), m, d};
}

constexpr std::int64_t epochDays = DateTime::UnixEpochTicks / DateTime::TicksPerDay;  // 719162

// This device's offset from UTC, in seconds, at the given UTC instant.
long localOffsetSeconds(std::int64_t utcTicks) {
    std::time_t t = static_cast<std::time_t>((utcTicks - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond);
    std::tm local{};
    // When the system cannot convert the instant, local time is taken to equal UTC.
    if (!localtime_r(&t, &local)) return 0;
    return local.tm_gmtoff;
}

std::mutex& sourceMutex() {
    static std::mutex m;
    return m;
}

// Empty until a source is installed; ServerNow then falls back to the device clock.
std::function<DateTime()>& serverSource() {
    static std::function<DateTime()> source;
    return source;
}

// Needs exactly count digits, with no sign or blank. On failure pos and out keep their values.
bool readDigits(std::string_view text, std::size_t& pos, std::size_t count, int& out) {
    if (pos + count > text.size()) return false;
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    pos += count;
    out = value;
    return true;
}

bool expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

// Pads with zeros on the left and never cuts: 7 at width 2 becomes "07", and a longer number stays
// whole.
void appendPadded(std::string& out, long long value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) out.append(static_cast<std::size_t>(width) - digits.size(), '0');
    out += digits;
}

}  // namespace

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            std::int64_t fractionTicks, DateTimeKind kind) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 59 || fractionTicks < 0 || fractionTicks >= TicksPerSecond)
        return std::nullopt;
    static constexpr int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2024 and 2000 are leap years, 1900 is not.
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    int maxDay = monthDays[month - 1] + (month == 2 && leap ? 1 : 0);
    if (day > maxDay) return std::nullopt;
    // 0001-01-01 lies 719162 days before 1970, so the sum is 0 for the first valid date.
    std::int64_t days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + epochDays;
    std::int64_t ticks = days * TicksPerDay + (hour * 3600LL + minute * 60LL + second) * TicksPerSecond + fractionTicks;
    return DateTime(ticks, kind);
}

DateTime DateTime::FromUtc(Engine::UtcTimePoint time) {
    auto since = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(
        time.time_since_epoch());
    std::int64_t ticks = UnixEpochTicks + since.count();
    // Clock points outside the supported years are moved to the nearest end instead of failing.
    if (ticks < 0) ticks = 0;
    if (ticks > MaxTicks) ticks = MaxTicks;
    return DateTime(ticks, DateTimeKind::Utc);
}

Engine::UtcTimePoint DateTime::ToUtc() const {
    using Clock = Engine::UtcTimePoint::clock;
    using Ticks100ns = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    // The system clock spans only a few centuries around 1970.
    constexpr std::int64_t span = std::chrono::duration_cast<Ticks100ns>(Clock::duration::max()).count() - 1;
    std::int64_t fromEpoch = Ticks - UnixEpochTicks;
    // Limited before the cast below, because scaling ticks up to a finer clock unit could
    // overflow. Dates beyond the clock's span therefore come back as its limit.
    if (fromEpoch > span) fromEpoch = span;
    if (fromEpoch < -span) fromEpoch = -span;
    return Engine::UtcTimePoint(std::chrono::duration_cast<Clock::duration>(Ticks100ns(fromEpoch)));
}

DateTime DateTime::ServerNow() {
    std::function<DateTime()> source;
    {
        // The source is copied under the lock but called after it is released, so a slow source
        // blocks nobody and one that calls SetServerTimeSource does not deadlock.
        std::lock_guard lock(sourceMutex());
        source = serverSource();
    }
    return source ? source() : FromUtc(Engine::Clock::UtcNow());
}

void DateTime::SetServerTimeSource(std::function<DateTime()> source) {
    std::lock_guard lock(sourceMutex());
    // An empty function puts the device clock back.
    serverSource() = std::move(source);
}

std::string DateTime::ToIsoString() const {
    // Ticks out of range are written as the first or last supported instant, which keeps the year
    // at four digits.
    std::int64_t ticks = Ticks < 0 ? 0 : (Ticks > MaxTicks ? MaxTicks : Ticks);
    Civil c = civilFromDays(ticks / TicksPerDay - epochDays);
    std::int64_t inDay = ticks % TicksPerDay;
    std::int64_t seconds = inDay / TicksPerSecond;
    std::int64_t fraction = inDay % TicksPerSecond;
    std::string out;
    // The longest form: 19 characters of date and time, 8 of fraction and 6 of offset.
    out.reserve(33);
    appendPadded(out, c.y, 4);
    out += '-';
    appendPadded(out, c.m, 2);
    out += '-';
    appendPadded(out, c.d, 2);
    out += 'T';
    appendPadded(out, seconds / 3600, 2);
    out += ':';
    appendPadded(out, seconds / 60 % 60, 2);
    out += ':';
    appendPadded(out, seconds % 60, 2);
    if (fraction != 0) {
        std::string digits;
        // The zeros on the left carry the place value: 50000 ticks become "0050000" and, once
        // trimmed, ".005".
        appendPadded(digits, fraction, 7);
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        out += '.';
        out += digits;
    }
    if (Kind == DateTimeKind::Utc) {
        out += 'Z';
    } else if (Kind == DateTimeKind::Local) {
        long offset = localOffsetSeconds(ticks);  // close enough to the offset in force at that local time
        out += offset < 0 ? '-' : '+';
        // The sign is already written, so the size alone is split: -12600 s gives 210 minutes,
        // written "-03:30".
        long minutes = (offset < 0 ? -offset : offset) / 60;
        appendPadded(out, minutes / 60, 2);
        out += ':';
        appendPadded(out, minutes % 60, 2);
    }
    return out;
}

// The whole text must fit the pattern, and any mismatch gives nullopt. The ending picks the kind:
// none is Unspecified, Z is Utc, an offset is Local.
std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
    std::size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!readDigits(text, pos, 4, year) || !expect(text, pos, '-') || !readDigits(text, pos, 2, month) ||
        !expect(text, pos, '-') || !readDigits(text, pos, 2, day) || !expect(text, pos, 'T') ||
        !readDigits(text, pos, 2, hour) || !expect(text, pos, ':') || !readDigits(text, pos, 2, minute) ||
        !expect(text, pos, ':') || !readDigits(text, pos, 2, second))
        return std::nullopt;
    std::int64_t fraction = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        int count = 0;
        std::int64_t scale = TicksPerSecond;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            // Each digit adds its place value, so ".5" gives 5000000 ticks. Digits after the
            // seventh are read but dropped without rounding.
            if (count < 7) {
                scale /= 10;
                fraction += (text[pos] - '0') * scale;
            }
            ++count;
            ++pos;
        }
        if (count == 0) return std::nullopt;
    }
    DateTimeKind kind = DateTimeKind::Unspecified;
    long offsetSeconds = 0;
    if (pos < text.size()) {
        char mark = text[pos++];
        if (mark == 'Z') {
            kind = DateTimeKind::Utc;
        } else if (mark == '+' || mark == '-') {
            int oh, om;
            if (!readDigits(text, pos, 2, oh) || !expect(text, pos, ':') || !readDigits(text, pos, 2, om) || oh > 14 ||
                om > 59)
                return std::nullopt;
            kind = DateTimeKind::Local;
            offsetSeconds = (oh * 3600L + om * 60L) * (mark == '-' ? -1 : 1);
        } else {
            return std::nullopt;
        }
    }
    // Anything left after the zone mark, as in "Zx", refuses the text.
    if (pos != text.size()) return std::nullopt;
    auto value = FromParts(year, month, day, hour, minute, second, fraction, kind);
    if (!value) return std::nullopt;
    // The offset is subtracted to reach UTC: 12:00 at +02:00 becomes 10:00, which a device at
    // +01:00 holds as 11:00. The offset in the text is not kept.
    if (kind == DateTimeKind::Local) return LocalFromUtc(value->Ticks - offsetSeconds * TicksPerSecond);
    return value;
}

std::optional<DateTime> DateTime::LocalFromUtc(std::int64_t utcTicks) {
    if (utcTicks < 0 || utcTicks > MaxTicks) return std::nullopt;
    std::int64_t local = utcTicks + localOffsetSeconds(utcTicks) * TicksPerSecond;
    // Checked again because the shift can leave the range: tick 0 in a zone west of UTC would turn
    // negative.
    if (local < 0 || local > MaxTicks) return std::nullopt;
    return DateTime(local, DateTimeKind::Local);
}
