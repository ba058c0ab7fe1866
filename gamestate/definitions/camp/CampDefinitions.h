#pragma once
// The camp's buildings, spirits, trailers and decorations, and the chests.
#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "gamestate/definitions/MaterialTypes.h"
#include "gamestate/definitions/camp/CampTypes.h"

namespace Definition {
class Definitions;
}

namespace Definition::Camp {

class CampArtifactDefinition {
public:
    explicit CampArtifactDefinition(const pugi::xml_node& element);

    std::int32_t Id = 0;
    std::string SpriteId;
    std::string LocaName;
    std::string LocaDesc;
    MaterialPair PartMaterial;
    std::int32_t ChargeCountMax = 0;
    std::int32_t ChargeTime = 0;
    std::vector<MaterialPair> ChargeRewards;
};

class CampLevelDefinition {
public:
    explicit CampLevelDefinition(const pugi::xml_node& element);

    std::int32_t Level = 0;
    std::int32_t CampXpReq = 0;
    std::vector<MaterialPair> Rewards;
};

class CampMuseumDefinition {
public:
    explicit CampMuseumDefinition(const pugi::xml_node& element);

    std::int32_t Level = 0;
    std::vector<MaterialPair> Prices;
    std::vector<MaterialPair> Rewards;
    std::int32_t QuestFinishReq = 0;
    std::int32_t ArtifactSlots = 0;
    std::string Model;
    std::int32_t ChargeCountMax = 0;
    std::int32_t ChargeTime = 0;  // seconds per charge
    std::vector<MaterialPair> ChargeRewards;
};

class CampSpiritDefinition {
public:
    explicit CampSpiritDefinition(const pugi::xml_node& element);

    std::int32_t Id = 0;
    std::string LocaName;
    std::string SpriteId;
    std::int32_t EnergyCapacity = 0;
    std::int32_t EnergyRegeneration = 0;  // per hour
    std::int32_t SummonRewardXp = 0;
};

class CampTrailerDecorationDefinition {
public:
    explicit CampTrailerDecorationDefinition(const pugi::xml_node& element);

    std::int32_t Id = 0;
    std::int32_t TrailerId = 0;
    std::string SpriteId;
    CampTrailerDecorationType DecorationType = CampTrailerDecorationType::BODY;
    CampTrailerCostType CostType = CampTrailerCostType::BASIC;
    std::int32_t TrailerLevelReq = 0;
    std::vector<MaterialPair> Prices;
};

class CampTreasureDefinition {
public:
    explicit CampTreasureDefinition(const pugi::xml_node& element);

    std::int32_t Id = 0;
    std::int32_t Category = 0;
};

class CampTrailerLevelDefinition {
public:
    explicit CampTrailerLevelDefinition(const pugi::xml_node& element);

    std::int32_t Level = 0;
    std::int32_t FameReq = 0;
    std::vector<MaterialPair> Rewards;
    std::int32_t ChargeCountMax = 0;
    std::int32_t ChargeTime = 0;
    std::vector<MaterialPair> ChargeRewards;
};

class CampTrailerDefinition {
public:
    explicit CampTrailerDefinition(const pugi::xml_node& element);

    std::int32_t Id = 0;
    std::int32_t NpcId = 0;
};

class CampSignDefinition {
public:
    explicit CampSignDefinition(const pugi::xml_node& element);

    std::int32_t Level = 0;
    std::vector<MaterialPair> Prices;
    std::vector<MaterialPair> Rewards;
    std::int32_t ChargeCountMax = 0;
    std::int32_t ChargeTime = 0;
    std::vector<MaterialPair> ChargeRewards;
};

class CampSpiritSlotDefinition {
public:
    explicit CampSpiritSlotDefinition(const pugi::xml_node& element);

    std::int32_t Id = 0;
    std::int32_t FameToUnlock = 0;
    std::vector<MaterialPair> Prices;  // empty: owned from the start
};

class CampSpiritSummoningCardsDefinition {
public:
    // `definitions` answers the spirit lookups of GetCapacityRange; it must outlive the record.
    CampSpiritSummoningCardsDefinition(const pugi::xml_node& element, const Definitions* definitions);

    std::int32_t ChapterId = 0;
    std::vector<std::int32_t> BasicSpirits;
    std::vector<std::int32_t> EpicSpirits;
    std::vector<std::int32_t> GemSpirits;
    std::vector<MaterialPair> BasicPrice;
    std::vector<MaterialPair> EpicPrice;
    std::vector<MaterialPair> GemPrice;

    // A spirit id of the card drawn with the engine random source; 0 for an unknown card.
    // Throws std::out_of_range when the card's list is empty.
    std::int32_t GetRandomSpirit(SpiritType spiritType) const;
    // "min - max" of the card's spirits' energy capacities; empty text for an empty list.
    // Throws std::invalid_argument for an unknown card.
    std::string GetCapacityRange(SpiritType spiritType) const;

private:
    const std::vector<std::int32_t>* spiritsOf(SpiritType spiritType) const;
    const Definitions* _definitions;
};

class CampChestDefinition {
public:
    explicit CampChestDefinition(const pugi::xml_node& element);

    std::int32_t Id = 0;
    std::int32_t MaterialId = 0;  // the CHESTS material standing for it in the inventory
    std::vector<MaterialPair> Content;
    std::vector<MaterialPair> Lock;
};

}  // namespace Definition::Camp
