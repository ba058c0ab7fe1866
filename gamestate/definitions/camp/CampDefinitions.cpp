/*
 * Builds the camp records from their elements: each constructor passes itself to ReadFields, which
 * walks the record's Fields and stores every attribute through a FieldReader. A read that throws
 * leaves no record behind. The summoning cards record also keeps a capacity callback and answers
 * queries about its spirit lists.
 */
#include "gamestate/definitions/camp/CampDefinitions.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/Random.h"
#include "gamestate/definitions/RecordElement.h"

namespace Definition::Camp {

CampArtifactDefinition::CampArtifactDefinition(const pugi::xml_node& element) {
    // Runs in the body, after the members have their defaults. A name added to Fields becomes
    // required on every such element.
    ReadFields(element, *this);
}

CampLevelDefinition::CampLevelDefinition(const pugi::xml_node& element) {
    ReadFields(element, *this);
}

CampMuseumDefinition::CampMuseumDefinition(const pugi::xml_node& element) {
    ReadFields(element, *this);
}

CampSpiritDefinition::CampSpiritDefinition(const pugi::xml_node& element) {
    ReadFields(element, *this);
}

CampTrailerDecorationDefinition::CampTrailerDecorationDefinition(const pugi::xml_node& element) {
    // The two enum fields are cast from plain integers, so they can hold numbers without an
    // enumerator.
    ReadFields(element, *this);
}

CampTreasureDefinition::CampTreasureDefinition(const pugi::xml_node& element) {
    ReadFields(element, *this);
}

CampTrailerLevelDefinition::CampTrailerLevelDefinition(const pugi::xml_node& element) {
    ReadFields(element, *this);
}

CampTrailerDefinition::CampTrailerDefinition(const pugi::xml_node& element) {
    ReadFields(element, *this);
}

CampSignDefinition::CampSignDefinition(const pugi::xml_node& element) {
    ReadFields(element, *this);
}

CampSpiritSlotDefinition::CampSpiritSlotDefinition(const pugi::xml_node& element) {
    ReadFields(element, *this);
}

CampSpiritSummoningCardsDefinition::CampSpiritSummoningCardsDefinition(const pugi::xml_node& element,
                                                                       EnergyCapacityOf energyCapacityOf)
    : _energyCapacityOf(std::move(energyCapacityOf)) {
    // The callback is stored but not called here, so the spirits it looks up may be loaded later.
    ReadFields(element, *this);
}

// Gives nullptr for a value outside the three cards. The pointer refers to a member, so it is
// valid only as long as this record.
const std::vector<std::int32_t>* CampSpiritSummoningCardsDefinition::spiritsOf(SpiritType spiritType) const {
    switch (spiritType) {
        case SpiritType::BASIC: return &BasicSpirits;
        case SpiritType::EPIC: return &EpicSpirits;
        case SpiritType::GEM: return &GemSpirits;
    }
    return nullptr;
}

std::int32_t CampSpiritSummoningCardsDefinition::GetRandomSpirit(SpiritType spiritType) const {
    const auto* spirits = spiritsOf(spiritType);
    if (spirits == nullptr) return 0;
    // Checked before drawing, since an empty list has no valid index. An unknown card gave 0
    // above, whereas GetCapacityRange throws for it.
    if (spirits->empty())
        throw std::out_of_range("Summoning card " + std::to_string(static_cast<int>(spiritType)) + " has no spirits");
    return (*spirits)[static_cast<std::size_t>(Engine::Random::Index(static_cast<int>(spirits->size())))];
}

std::string CampSpiritSummoningCardsDefinition::GetCapacityRange(SpiritType spiritType) const {
    const auto* spirits = spiritsOf(spiritType);
    if (spirits == nullptr)
        throw std::invalid_argument("Unknown summoning card " + std::to_string(static_cast<int>(spiritType)));
    // Answered before the callback is checked, so an empty list needs no callback.
    if (spirits->empty()) return "";
    if (!_energyCapacityOf) throw std::logic_error("Summoning cards record without its game data");
    std::int32_t lowest = 0;
    std::int32_t highest = 0;
    // The first capacity seeds both bounds; starting from 0 would keep the minimum at 0.
    // Capacities 30, 10 and 20 give "10 - 30", and a single 30 gives "30 - 30".
    bool first = true;
    for (std::int32_t id : *spirits) {
        std::int32_t capacity = _energyCapacityOf(id);
        lowest = first ? capacity : std::min(lowest, capacity);
        highest = first ? capacity : std::max(highest, capacity);
        first = false;
    }
    return std::to_string(lowest) + " - " + std::to_string(highest);
}

CampChestDefinition::CampChestDefinition(const pugi::xml_node& element) {
    ReadFields(element, *this);
}

}  // namespace Definition::Camp
