#pragma once
// Reads the attributes of one record element in the encodings of the game data. Every
// attribute asked for is required; a missing or malformed one throws AttributeError.
#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "frame/Utils/DateTime.h"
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
    DateTime Date(const char* name) const;
    // A present but unreadable date is logged and reads as the earliest date.
    DateTime TolerantDate(const char* name) const;

    template <class E>
    E Enum(const char* name) const {
        return static_cast<E>(Int(name));
    }

private:
    pugi::xml_node _element;
};

// Encodings a field can have beside the one its type picks.
enum class FieldEncoding {
    RoundedReal,   // an integer written as a real, rounded half to even
    IntOrEmpty,    // an integer, 0 for an empty text
    TolerantDate,  // a date; an unreadable one is logged and reads as the earliest date
};

// Reads the attributes a record's `Fields` names, in that order, with the encoding the
// member's type picks: the same visitor shape as the save records' `Fields`
// (v(name, member); material pairs take their two attributes: v(idName, amountName, member)).
class FieldReader {
public:
    explicit FieldReader(const pugi::xml_node& element) : _e(element) {}

    template <class T>
    void operator()(const char* name, T& value) const {
        if constexpr (std::is_same_v<T, std::int32_t>)
            value = _e.Int(name);
        else if constexpr (std::is_enum_v<T>)
            value = _e.Enum<T>(name);
        else if constexpr (std::is_same_v<T, float>)
            value = _e.Real(name);
        else if constexpr (std::is_same_v<T, bool>)
            value = _e.Flag(name);
        else if constexpr (std::is_same_v<T, std::string>)
            value = _e.Text(name);
        else if constexpr (std::is_same_v<T, std::vector<std::int32_t>>)
            value = _e.IntList(name);
        else if constexpr (std::is_same_v<T, std::vector<std::string>>)
            value = _e.TextList(name);
        else if constexpr (std::is_same_v<T, Color>)
            value = _e.Colour(name);
        else if constexpr (std::is_same_v<T, DateTime>)
            value = _e.Date(name);
        else
            static_assert(sizeof(T) == 0, "no game data encoding for this field type");
    }
    void operator()(const char* name, std::int32_t& value, FieldEncoding encoding) const;
    void operator()(const char* name, DateTime& value, FieldEncoding encoding) const;
    void operator()(const char* idName, const char* amountName, std::vector<MaterialPair>& value) const {
        value = _e.Pairs(idName, amountName);
    }
    void operator()(const char* idName, const char* amountName, MaterialPair& value) const {
        value = _e.Pair(idName, amountName);
    }

private:
    RecordElement _e;
};

// Fills the record's fields from its element.
template <class Record>
void ReadFields(const pugi::xml_node& element, Record& record) {
    FieldReader reader(element);
    Record::Fields(record, reader);
}

}  // namespace Definition
