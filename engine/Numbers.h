#pragma once
// Locale-independent number text, whatever the process locale. Parses accept the whole
// text only (an optional leading '+' is allowed); anything else is nullopt.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Numbers {

// Shortest text that reads back to the same value ("0.1", "3", "-2.5", "1e+20").
std::string Format(float value);
std::string Format(double value);
std::string Format(std::int64_t value);
inline std::string Format(int value) { return Format(static_cast<std::int64_t>(value)); }
// Fixed number of decimals ("3.14" for 3.14159 and 2).
std::string FormatFixed(double value, int decimals);

std::optional<std::int32_t> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

}  // namespace Engine::Numbers
