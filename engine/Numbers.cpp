/*
 * Converts numbers to and from text with std::to_chars and std::from_chars, which do not consult
 * the locale. Two templates hold the shared rules and the public functions choose the type.
 */
#include "engine/Numbers.h"

#include <charconv>
#include <system_error>

namespace Engine::Numbers {
namespace {

template <class T>
std::string formatWith(T value, auto... extra) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, extra...);
    return std::string(buffer, result.ptr);
}

template <class T>
std::optional<T> parseWhole(std::string_view text) {
    // from_chars takes a leading minus but not a plus, so one plus is removed here; a second one
    // is refused below.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+' || text.front() == ' ') return std::nullopt;
    T value{};
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Text left over, as in "12abc", or a value outside the type's range gives nullopt, not a
    // partial or clamped number.
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string Format(float value) { return formatWith(value); }
std::string Format(double value) { return formatWith(value); }
std::string Format(std::int64_t value) { return formatWith(value); }
std::string FormatFixed(double value, int decimals) {
    // A negative count is treated as 0, so 2.7 with -1 gives "3".
    return formatWith(value, std::chars_format::fixed, decimals < 0 ? 0 : decimals);
}

std::optional<std::int32_t> ParseInt(std::string_view text) { return parseWhole<std::int32_t>(text); }
std::optional<std::int64_t> ParseInt64(std::string_view text) { return parseWhole<std::int64_t>(text); }
std::optional<float> ParseFloat(std::string_view text) { return parseWhole<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return parseWhole<double>(text); }

}  // namespace Engine::Numbers
