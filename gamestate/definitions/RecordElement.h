#pragma once
// Reads the attributes of one record element in the encodings of the game data. Every
// attribute asked for is required; a missing or malformed one throws AttributeError.
#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Time.h"
#include "gamestate/definitions/MaterialTypes.h"

namespace Definition {

class RecordElement {
public:
    explicit RecordElement(const pugi::xml_node& element) : _element(element) {}

    std::string_view Raw(const char* name) const;
    std::string Text(const char* name) const { return std::string(Raw(name)); }
    std::int32_t Int(const char* name) const;
    std::int32_t IntOrEmpty(const char* name) const;
    float Real(const char* name) const;
    std::int32_t RoundedReal(const char* name) const;
    bool Flag(const char* name) const;
    std::vector<std::int32_t> IntList(const char* name) const;
    std::vector<std::string> TextList(const char* name) const;
    std::vector<MaterialPair> Pairs(const char* idName, const char* amountName) const;
    MaterialPair Pair(const char* idName, const char* amountName) const;
    Color Colour(const char* name) const;
    Engine::UtcTimePoint Date(const char* name) const;

    template <class E>
    E Enum(const char* name) const {
        return static_cast<E>(Int(name));
    }

private:
    pugi::xml_node _element;
};

}  // namespace Definition
