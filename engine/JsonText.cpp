/*
 * Forwards to the parse and dump of nlohmann::json, for plain values and for ordered ones, which
 * keep their keys in insertion order.
 */
#include "engine/JsonText.h"

namespace Engine::JsonText {

nlohmann::json Parse(std::string_view text) { return nlohmann::json::parse(text.begin(), text.end()); }

nlohmann::json ParseOrDiscard(std::string_view text) {
    // No parser callback is given, and false turns exceptions off, which yields the discarded
    // value.
    return nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
}

nlohmann::json ParseOrDiscard(std::istream& in) { return nlohmann::json::parse(in, nullptr, false); }

nlohmann::ordered_json ParseOrdered(std::string_view text) {
    return nlohmann::ordered_json::parse(text.begin(), text.end());
}

nlohmann::ordered_json ParseOrderedOrDiscard(std::string_view text) {
    return nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, false);
}

std::string Dump(const nlohmann::json& value, int indent, ErrorHandler handler) {
    return value.dump(indent, ' ', false, handler);
}

std::string Dump(const nlohmann::ordered_json& value, int indent, ErrorHandler handler) {
    return value.dump(indent, ' ', false, handler);
}

}  // namespace Engine::JsonText
