/*
 * Fills the shop records from their XML elements: each constructor passes its record to
 * ReadFields, and the Fields lists in the header tie each attribute to its member and encoding.
 */
#include "gamestate/definitions/shop/ShopDefinitions.h"

#include "gamestate/definitions/RecordElement.h"

namespace Definition::Shop {

OfferCategoryDefinition::OfferCategoryDefinition(const pugi::xml_node& element) {
    ReadFields(element, *this);
}

OfferDefinition::OfferDefinition(const pugi::xml_node& element) {
    ReadFields(element, *this);
}

OfferRewardDefinition::OfferRewardDefinition(const pugi::xml_node& element) {
    ReadFields(element, *this);
}

OfferGraphicsDefinition::OfferGraphicsDefinition(const pugi::xml_node& element) {
    ReadFields(element, *this);
}

}  // namespace Definition::Shop
