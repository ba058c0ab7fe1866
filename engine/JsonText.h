#pragma once
// JSON text in and out. The library's parser and serialiser are large templates: compiled
// here once instead of in every file that reads or writes text.
#include <istream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine::JsonText {

using ErrorHandler = nlohmann::json::error_handler_t;

// As the library's parse: malformed text throws nlohmann::json::parse_error.
nlohmann::json Parse(std::string_view text);
// Malformed text gives a discarded value (is_discarded()) instead.
nlohmann::json ParseOrDiscard(std::string_view text);
nlohmann::json ParseOrDiscard(std::istream& in);
nlohmann::ordered_json ParseOrdered(std::string_view text);
nlohmann::ordered_json ParseOrderedOrDiscard(std::string_view text);

// As the library's dump(indent, ' ', false, handler).
std::string Dump(const nlohmann::json& value, int indent = -1, ErrorHandler handler = ErrorHandler::strict);
std::string Dump(const nlohmann::ordered_json& value, int indent = -1, ErrorHandler handler = ErrorHandler::strict);

}  // namespace Engine::JsonText
