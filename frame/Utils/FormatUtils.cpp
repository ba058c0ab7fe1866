#include "frame/Utils/FormatUtils.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

namespace Utils {
namespace {

struct Parts {
    std::int64_t days, hours, minutes, seconds;
};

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
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

template <class T>
bool ParseWhole(std::string_view text, T& out) {
    if (text.empty()) return false;
    auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t count) {
    if (at + count > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool MakeTime(int year, int month, int day, int hour, int minute, int second, Engine::UtcTimePoint& out) {
    using namespace std::chrono;
    if (hour > 23 || minute > 59 || second > 59 || year < 1) return false;
    year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                        std::chrono::day(static_cast<unsigned>(day))};
    if (!date.ok()) return false;
    out = sys_days(date) + hours(hour) + minutes(minute) + seconds(second);
    return true;
}

}  // namespace

std::string FormatUtils::FormatTime(Duration duration) {
    auto p = Split(duration);
    auto n = [](std::int64_t v) { return std::to_string(v); };
    if (p.days > 0) return n(p.days) + "d " + n(p.hours) + "h";
    if (p.hours > 0) return n(p.hours) + "h " + n(p.minutes) + "m";
    if (p.minutes > 0) return n(p.minutes) + "m " + n(p.seconds) + "s";
    return n(p.seconds) + "s";
}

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
    float parsed = 0.0f;
    if (!ParseWhole(DropPlus(Trim(text)), parsed)) return false;
    value = parsed;
    return true;
}

bool FormatUtils::TryParseInt(std::string_view text, int& value) {
    int parsed = 0;
    if (!ParseWhole(DropPlus(Trim(text)), parsed)) return false;
    value = parsed;
    return true;
}

bool FormatUtils::TryParseDateTime(std::string_view text, Engine::UtcTimePoint& value) {
    text = Trim(text);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::size_t timeAt = 0;
    if (text.size() >= 10 && text[4] == '-' && text[7] == '-') {
        auto y = Digits(text, 0, 4), m = Digits(text, 5, 2), d = Digits(text, 8, 2);
        if (!y || !m || !d) return false;
        year = *y, month = *m, day = *d;
        timeAt = 10;
    } else if (text.size() >= 10 && text[2] == '/' && text[5] == '/') {
        auto m = Digits(text, 0, 2), d = Digits(text, 3, 2), y = Digits(text, 6, 4);
        if (!y || !m || !d) return false;
        year = *y, month = *m, day = *d;
        timeAt = 10;
    } else {
        return false;
    }
    if (text.size() != timeAt) {
        if (text.size() != timeAt + 9 || (text[timeAt] != ' ' && text[timeAt] != 'T') || text[timeAt + 3] != ':' ||
            text[timeAt + 6] != ':')
            return false;
        auto h = Digits(text, timeAt + 1, 2), mi = Digits(text, timeAt + 4, 2), s = Digits(text, timeAt + 7, 2);
        if (!h || !mi || !s) return false;
        hour = *h, minute = *mi, second = *s;
    }
    Engine::UtcTimePoint parsed;
    if (!MakeTime(year, month, day, hour, minute, second, parsed)) return false;
    value = parsed;
    return true;
}

}  // namespace Utils
