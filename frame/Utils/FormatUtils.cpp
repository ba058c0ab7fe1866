/*
 * Turns durations into short texts and reads floats, integers and dates from text. The parsers
 * trim the text first, work on local values and write the caller's variable only on success. Dates
 * pass through a DateReader cursor: ReadDate, ReadTime and ReadZone run in that order and fill one
 * Parsed record, which TryParseDateTime then turns into a DateTime. The reading steps check mostly
 * shape; DateTime::FromParts rejects impossible calendar values.
 */
#include "frame/Utils/FormatUtils.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>

#include "engine/Time.h"

namespace Utils {
namespace {

struct Parts {
    std::int64_t days, hours, minutes, seconds;
};

// Drops fractions of a second and splits the rest: 93784 seconds become 1 day, 2 hours, 3 minutes
// and 4 seconds.
Parts Split(FormatUtils::Duration duration) {
    using namespace std::chrono;
    if (duration < FormatUtils::Duration::zero()) duration = FormatUtils::Duration::zero();
    auto total = duration_cast<seconds>(duration).count();
    return {total / 86400, (total / 3600) % 24, (total / 60) % 60, total % 60};
}

std::string_view Trim(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// from_chars takes '-' but not '+'.
std::string_view DropPlus(std::string_view text) {
    // "+5" becomes "5", but "+-5" keeps its plus so that from_chars refuses it instead of reading
    // -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

// Succeeds only if the number uses up the whole text. For "12x" it returns false although out
// already holds 12, so callers should pass a local variable.
template <class T>
bool ParseWhole(std::string_view text, T& out) {
    if (text.empty()) return false;
    auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

}  // namespace

std::string FormatUtils::FormatTime(Duration duration) {
    auto p = Split(duration);
    auto n = [](std::int64_t v) { return std::to_string(v); };
    // The second unit is shown even when it is zero, as in "2d 0h".
    if (p.days > 0) return n(p.days) + "d " + n(p.hours) + "h";
    if (p.hours > 0) return n(p.hours) + "h " + n(p.minutes) + "m";
    if (p.minutes > 0) return n(p.minutes) + "m " + n(p.seconds) + "s";
    return n(p.seconds) + "s";
}

// Since days are left out, 25 hours give "1h", and a zero duration or exactly one day gives an
// empty string.
std::string FormatUtils::FormatTimeValidOnly(Duration duration) {
    auto p = Split(duration);
    std::string out;
    auto add = [&out](std::int64_t value, char unit) {
        if (value == 0) return;
        if (!out.empty()) out += ' ';
        out += std::to_string(value);
        out += unit;
    };
    add(p.hours, 'h');
    add(p.minutes, 'm');
    add(p.seconds, 's');
    return out;
}

bool FormatUtils::TryParseFloat(std::string_view text, float& value) {
    text = Trim(text);
    bool negative = false;
    std::string_view body = text;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    // Compares the text after the sign, ignoring case, so one name covers both signs. For NaN the
    // sign is accepted and dropped.
    auto named = [&](std::string_view name) {
        if (body.size() != name.size()) return false;
        for (std::size_t i = 0; i < name.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(body[i])) != std::tolower(static_cast<unsigned char>(name[i])))
                return false;
        return true;
    };
    if (named("Infinity")) {
        value = negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
        return true;
    }
    if (named("NaN")) {
        value = std::numeric_limits<float>::quiet_NaN();
        return true;
    }
    // Digits with at most one point and an optional exponent: no "inf", "nan", hex or groups.
    std::size_t i = 0, digits = 0;
    while (i < body.size() && body[i] >= '0' && body[i] <= '9') ++i, ++digits;
    if (i < body.size() && body[i] == '.') {
        ++i;
        while (i < body.size() && body[i] >= '0' && body[i] <= '9') ++i, ++digits;
    }
    // Digits on both sides of the point are counted together, so ".5" and "5." pass while "."
    // fails.
    if (digits == 0) return false;
    bool negativeExponent = false;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        ++i;
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) negativeExponent = body[i++] == '-';
        std::size_t exponentDigits = 0;
        while (i < body.size() && body[i] >= '0' && body[i] <= '9') ++i, ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    if (i != body.size()) return false;
    float parsed = 0.0f;
    // Reads the text without its sign, because from_chars does not take a plus; the sign is put
    // back at the end, so "-0" gives negative zero.
    auto result = std::from_chars(body.data(), body.data() + body.size(), parsed);
    if (result.ec == std::errc::result_out_of_range) {
        // Beyond the float range: as large as infinity or as small as zero. A short mantissa
        // with a positive exponent is large; a tiny one reads in double to tell.
        double wide = 0.0;
        auto again = std::from_chars(body.data(), body.data() + body.size(), wide);
        // "1e39" fits a double and is above 1, so it becomes infinity; "1e-50" becomes zero.
        // "1e400" is too large even for a double, and there the sign of the exponent decides.
        bool large = again.ec == std::errc() ? std::fabs(wide) > 1.0 : !negativeExponent;
        parsed = large ? std::numeric_limits<float>::infinity() : 0.0f;
    } else if (result.ec != std::errc() || result.ptr != body.data() + body.size()) {
        return false;
    }
    value = negative ? -parsed : parsed;
    return true;
}

bool FormatUtils::TryParseInt(std::string_view text, int& value) {
    int parsed = 0;
    // A number outside the range of int, such as 2147483648, fails here and leaves value as it
    // was.
    if (!ParseWhole(DropPlus(Trim(text)), parsed)) return false;
    value = parsed;
    return true;
}

namespace {

// A small reader over the text of a date.
struct DateReader {
    // A view, not a copy: the text must outlive the reader and every word taken from it.
    std::string_view text;
    std::size_t at = 0;

    bool Done() const { return at >= text.size(); }
    // The '\0' at the end matches no digit, letter or space, so the reading loops stop there
    // without a check of their own.
    char Peek() const { return Done() ? '\0' : text[at]; }
    bool Take(char c) {
        if (Peek() != c) return false;
        ++at;
        return true;
    }
    void Spaces() {
        while (Peek() == ' ' || Peek() == '\t') ++at;
    }
    // 1..max digits.
    std::optional<int> Number(std::size_t max) {
        std::size_t start = at;
        int n = 0;
        while (at - start < max && Peek() >= '0' && Peek() <= '9') n = n * 10 + (text[at++] - '0');
        if (at == start) return std::nullopt;
        return n;
    }
    // Counts without moving. Callers use it to demand an exact width, since Number(4) would also
    // accept three digits or stop inside a longer run.
    std::size_t DigitsAhead() const {
        std::size_t n = 0;
        while (at + n < text.size() && text[at + n] >= '0' && text[at + n] <= '9') ++n;
        return n;
    }
    std::string_view Word() {
        std::size_t start = at;
        while (std::isalpha(static_cast<unsigned char>(Peek()))) ++at;
        return text.substr(start, at - start);
    }
};

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// 1..12 for a full or three-letter English month name ("Sept" too); 0 otherwise.
int MonthOf(std::string_view word) {
    static constexpr const char* names[] = {"January", "February", "March",     "April",   "May",      "June",
                                            "July",    "August",   "September", "October", "November", "December"};
    for (int m = 0; m < 12; ++m) {
        std::string_view name = names[m];
        if (SameLetters(word, name) || SameLetters(word, name.substr(0, 3)) || (m == 8 && SameLetters(word, "Sept")))
            return m + 1;
    }
    return 0;
}

bool IsDayName(std::string_view word) {
    static constexpr const char* names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    for (std::string_view name : names)
        if (SameLetters(word, name) || SameLetters(word, name.substr(0, 3))) return true;
    return false;
}

// ReadDate fills this by position with year, month, day and hasDate, so the order of the first
// four fields matters. zoneSeconds is positive east of UTC.
struct Parsed {
    int year = 0, month = 0, day = 0;
    bool hasDate = false;
    int hour = 0, minute = 0, second = 0;
    std::int64_t fraction = 0;
    bool hasTime = false;
    bool hasZone = false;
    long zoneSeconds = 0;
};

// On failure the reader and p may be partly changed, so the caller must restore both. isoDate is
// set for year-first dates with either separator.
bool ReadDate(DateReader& r, Parsed& p, bool& isoDate) {
    std::size_t start = r.at;
    if (std::isalpha(static_cast<unsigned char>(r.Peek()))) {
        std::string_view word = r.Word();
        // The day name is skipped and not compared with the date that follows.
        if (IsDayName(word)) {
            r.Take(',');
            r.Spaces();
            if (!std::isalpha(static_cast<unsigned char>(r.Peek())) && r.DigitsAhead() == 0) return false;
            return ReadDate(r, p, isoDate);
        }
        // "MMMM d, yyyy" / "MMMM d yyyy"
        int month = MonthOf(word);
        if (month == 0) return false;
        r.Spaces();
        auto day = r.Number(2);
        if (!day) return false;
        r.Take(',');
        r.Spaces();
        // Stops "January 2024", where 20 was taken as the day and only two digits are left.
        if (r.DigitsAhead() != 4) return false;
        p = Parsed{*r.Number(4), month, *day, true};
        return true;
    }
    // The length of the first number picks the form: four digits are a year, one or two a month or
    // day. For "10:30" no form fits, and the text is left to ReadTime.
    std::size_t lead = r.DigitsAhead();
    if (lead == 4) {
        int year = *r.Number(4);
        char sep = r.Peek();
        if (sep != '-' && sep != '/') return false;
        r.Take(sep);
        auto month = r.Number(2);
        if (!month || !r.Take(sep)) return false;
        auto day = r.Number(2);
        if (!day) return false;
        p.year = year, p.month = *month, p.day = *day, p.hasDate = true;
        isoDate = true;
        return true;
    }
    if (lead == 1 || lead == 2) {
        int first = *r.Number(2);
        if (r.Take('/')) {  // M/d/yyyy
            auto day = r.Number(2);
            if (!day || !r.Take('/') || r.DigitsAhead() != 4) return false;
            p.year = *r.Number(4), p.month = first, p.day = *day, p.hasDate = true;
            return true;
        }
        if (r.Peek() == ' ') {  // "d MMMM yyyy"
            r.Spaces();
            int month = MonthOf(r.Word());
            if (month == 0) {
                r.at = start;
                return false;
            }
            r.Spaces();
            if (r.DigitsAhead() != 4) return false;
            p.year = *r.Number(4), p.month = month, p.day = first, p.hasDate = true;
            return true;
        }
    }
    r.at = start;
    return false;
}

bool ReadTime(DateReader& r, Parsed& p) {
    auto hour = r.Number(2);
    if (!hour || !r.Take(':')) return false;
    if (r.DigitsAhead() != 2) return false;
    p.hour = *hour, p.minute = *r.Number(2);
    if (r.Take(':')) {
        if (r.DigitsAhead() != 2) return false;
        p.second = *r.Number(2);
        if (r.Take('.')) {
            std::size_t count = 0;
            std::int64_t scale = DateTime::TicksPerSecond;
            // Each digit is worth a tenth of the one before: ".25" gives 2,000,000 + 500,000 =
            // 2,500,000 ticks. Digits after the seventh are passed over, being smaller than a
            // tick.
            while (r.Peek() >= '0' && r.Peek() <= '9') {
                if (count < 7) {
                    scale /= 10;
                    p.fraction += (r.Peek() - '0') * scale;
                }
                ++count, ++r.at;
            }
            if (count == 0) return false;
        }
    }
    // The word after the time may be a zone such as "GMT"; stepping back leaves it for ReadZone.
    std::size_t beforeMark = r.at;
    r.Spaces();
    std::string_view mark = r.Word();
    if (SameLetters(mark, "AM") || SameLetters(mark, "PM")) {
        if (p.hour < 1 || p.hour > 12) return false;
        // The remainder maps 12 to 0 first, so 12 AM is hour 0, 12 PM is 12 and 3 PM is 15.
        p.hour = p.hour % 12 + (SameLetters(mark, "PM") ? 12 : 0);
    } else {
        r.at = beforeMark;
    }
    p.hasTime = true;
    return true;
}

// Having no zone counts as success with the reader put back; the caller then rejects any text
// still left.
bool ReadZone(DateReader& r, Parsed& p) {
    std::size_t start = r.at;
    r.Spaces();
    if (r.Take('Z')) {
        p.hasZone = true;
        return true;
    }
    if (std::isalpha(static_cast<unsigned char>(r.Peek()))) {
        if (!SameLetters(r.Word(), "GMT")) return false;
        p.hasZone = true;
        return true;
    }
    char sign = r.Peek();
    if (sign != '+' && sign != '-') {
        r.at = start;
        return true;
    }
    ++r.at;
    auto hours = r.Number(2);
    if (!hours || *hours > 14) return false;
    int minutes = 0;
    if (r.Take(':')) {
        if (r.DigitsAhead() != 2) return false;
        minutes = *r.Number(2);
    }
    if (minutes > 59) return false;
    p.hasZone = true;
    // The sign covers the minutes too: "-05:30" is -19800 seconds.
    p.zoneSeconds = (*hours * 3600L + minutes * 60L) * (sign == '-' ? -1 : 1);
    return true;
}

}  // namespace

bool FormatUtils::TryParseDateTime(std::string_view text, DateTime& value) {
    DateReader r{Trim(text)};
    if (r.Done()) return false;
    Parsed p;
    bool isoDate = false;
    std::size_t start = r.at;
    // A failed date is no error yet, since the text may be a time alone; both reader and record
    // start afresh.
    if (!ReadDate(r, p, isoDate)) {
        r.at = start;
        p = Parsed{};
    }
    // After a date, more text must be set off by white space or "T" and must begin with a time, so
    // a zone directly after a date is refused.
    if (p.hasDate && !r.Done()) {
        if (!(isoDate && r.Take('T'))) {
            if (r.Peek() != ' ' && r.Peek() != '\t') return false;
            r.Spaces();
        }
    }
    if (!r.Done() && !ReadTime(r, p)) return false;
    if (!p.hasDate && !p.hasTime) return false;
    if (!r.Done() && !ReadZone(r, p)) return false;
    if (!r.Done()) return false;
    std::optional<DateTime> parsed;
    if (p.hasDate) {
        parsed = DateTime::FromParts(p.year, p.month, p.day, p.hour, p.minute, p.second, p.fraction,
                                     DateTimeKind::Unspecified);
    } else {
        // A time alone is on today's date (this device's local date).
        auto now = DateTime::LocalFromUtc(DateTime::FromUtc(Engine::Clock::UtcNow()).Ticks);
        // Ticks count from 0001-01-01, so a time on that day has just its time of day as ticks,
        // ready to add to today's midnight.
        auto time = DateTime::FromParts(1, 1, 1, p.hour, p.minute, p.second, p.fraction, DateTimeKind::Unspecified);
        if (now && time)
            parsed = DateTime(now->Ticks - now->Ticks % DateTime::TicksPerDay + time->Ticks, DateTimeKind::Unspecified);
    }
    if (!parsed) return false;
    if (p.hasZone) {
        // Subtracting the offset gives UTC: 12:00 at +02:00 is 10:00 UTC, which is then converted
        // to this device's zone.
        parsed = DateTime::LocalFromUtc(parsed->Ticks - p.zoneSeconds * DateTime::TicksPerSecond);
        if (!parsed) return false;
    }
    value = *parsed;
    return true;
}

}  // namespace Utils
