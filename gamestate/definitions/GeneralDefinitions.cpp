/*
 * Builds material, text and reclaim code records; the XML constructors leave all reading to
 * ReadFields.
 */
#include "gamestate/definitions/GeneralDefinitions.h"

#include "gamestate/definitions/RecordElement.h"

namespace Definition {

MaterialDefinition::MaterialDefinition(const pugi::xml_node& element) {
    ReadFields(element, *this);
}

LocalizationDefinition::LocalizationDefinition(const pugi::xml_node& element) {
    ReadFields(element, *this);
}

LoadingTextDefinition::LoadingTextDefinition(const pugi::xml_node& element) {
    ReadFields(element, *this);
}

ReclaimCodeDefinition::ReclaimCodeDefinition(const pugi::xml_node& element) {
    ReadFields(element, *this);
}

// Makes a code from ready values, without an XML element; strings and rewards are moved into
// place.
ReclaimCodeDefinition::ReclaimCodeDefinition(std::int32_t id, std::string code, std::string action, bool useOnce,
                                             std::vector<MaterialPair> rewards)
    : Id(id), Code(std::move(code)), Action(std::move(action)), UseOnce(useOnce), Rewards(std::move(rewards)) {}

// Code is used unchanged, so differences in letter case give different names.
std::string ReclaimCodeDefinition::GetPrefName() const { return "reclaim__" + Code; }

}  // namespace Definition
