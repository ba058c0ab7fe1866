/*
 * Reads a settings record from its XML element and converts its stored text on request. Integers
 * are parsed on each call, while lists are parsed once and kept in the record.
 */
#include "gamestate/definitions/ConfigDefinitions.h"

#include "gamestate/definitions/RecordElement.h"
#include "gamestate/definitions/ValueParsers.h"

namespace Definition {

AbstractConfigDefinition::AbstractConfigDefinition(const pugi::xml_node& element) {
    // Here *this has the base type, so both settings tables read the same fields.
    ReadFields(element, *this);
}

std::int32_t AbstractConfigDefinition::GetIntValue() const {
    std::int32_t value = 0;
    // A stored -1 cannot be told from text that does not parse.
    return Values::TryParseInt(Value, value) ? value : -1;
}

const std::vector<std::int32_t>& AbstractConfigDefinition::GetIntListValues() const {
    if (!_intValues) _intValues = Values::ParseIntList(Value);
    return *_intValues;
}

const std::vector<float>& AbstractConfigDefinition::GetFloatListValues() const {
    if (!_floatValues) _floatValues = Values::ParseRealList(Value);
    return *_floatValues;
}

}  // namespace Definition
