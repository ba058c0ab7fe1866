#pragma once
// The camp's buildings, spirits, trailers and decorations, and the chests.
#include <pugixml.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gamestate/definitions/MaterialTypes.h"
#include "gamestate/definitions/RecordElement.h"
#include "gamestate/definitions/camp/CampTypes.h"

namespace Definition::Camp {

class CampArtifactDefinition {
public:
    explicit CampArtifactDefinition(const pugi::xml_node& element);

    // The element's attributes, in reading order (see FieldReader).
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("id", s.Id);
        v("sprite_id", s.SpriteId);
        v("loca_name", s.LocaName);
        v("loca_description", s.LocaDesc);
        v("part_material_id", "part_material_amount", s.PartMaterial);
        v("charge_count_max", s.ChargeCountMax);
        v("charge_time", s.ChargeTime);
        v("charge_rewards_id", "charge_rewards_amount", s.ChargeRewards);
    }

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

    // The element's attributes, in reading order (see FieldReader).
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("level", s.Level);
        v("camp_xp_req", s.CampXpReq);
        v("rewards_id", "rewards_amount", s.Rewards);
    }

    std::int32_t Level = 0;
    std::int32_t CampXpReq = 0;
    std::vector<MaterialPair> Rewards;
};

class CampMuseumDefinition {
public:
    explicit CampMuseumDefinition(const pugi::xml_node& element);

    // The element's attributes, in reading order (see FieldReader).
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("level", s.Level);
        v("prices_id", "prices_amount", s.Prices);
        v("rewards_id", "rewards_amount", s.Rewards);
        v("quest_finish_req", s.QuestFinishReq);
        v("artifact_slots", s.ArtifactSlots);
        v("model", s.Model);
        v("charge_count_max", s.ChargeCountMax);
        v("charge_time", s.ChargeTime);
        v("charge_rewards_id", "charge_rewards_amount", s.ChargeRewards);
    }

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

    // The element's attributes, in reading order (see FieldReader).
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("id", s.Id);
        v("loca_name", s.LocaName);
        v("sprite_id", s.SpriteId);
        v("energy_capacity", s.EnergyCapacity);
        v("energy_regeneration", s.EnergyRegeneration);
        v("summon_reward_xp", s.SummonRewardXp);
    }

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

    // The element's attributes, in reading order (see FieldReader).
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("id", s.Id);
        v("trailer_id", s.TrailerId);
        v("sprite_id", s.SpriteId);
        v("decoration_type", s.DecorationType);
        v("cost_type", s.CostType);
        v("trailer_level_req", s.TrailerLevelReq);
        v("prices_id", "prices_amount", s.Prices);
    }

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

    // The element's attributes, in reading order (see FieldReader).
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("id", s.Id);
        v("category", s.Category);
    }

    std::int32_t Id = 0;
    std::int32_t Category = 0;
};

class CampTrailerLevelDefinition {
public:
    explicit CampTrailerLevelDefinition(const pugi::xml_node& element);

    // The element's attributes, in reading order (see FieldReader).
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("level", s.Level);
        v("fame_req", s.FameReq);
        v("rewards_id", "rewards_amount", s.Rewards);
        v("charge_count_max", s.ChargeCountMax);
        v("charge_time", s.ChargeTime);
        v("charge_rewards_id", "charge_rewards_amount", s.ChargeRewards);
    }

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

    // The element's attributes, in reading order (see FieldReader).
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("id", s.Id);
        v("npc", s.NpcId);
    }

    std::int32_t Id = 0;
    std::int32_t NpcId = 0;
};

class CampSignDefinition {
public:
    explicit CampSignDefinition(const pugi::xml_node& element);

    // The element's attributes, in reading order (see FieldReader).
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("level", s.Level);
        v("prices_id", "prices_amount", s.Prices);
        v("rewards_id", "rewards_amount", s.Rewards);
        v("charge_count_max", s.ChargeCountMax);
        v("charge_time", s.ChargeTime);
        v("charge_rewards_id", "charge_rewards_amount", s.ChargeRewards);
    }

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

    // The element's attributes, in reading order (see FieldReader).
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("id", s.Id);
        v("fame_to_unlock", s.FameToUnlock);
        v("price_ids", "price_amount", s.Prices);
    }

    std::int32_t Id = 0;
    std::int32_t FameToUnlock = 0;
    std::vector<MaterialPair> Prices;  // empty: owned from the start
};

class CampSpiritSummoningCardsDefinition {
public:
    // A spirit's energy capacity by its id, from the game data the record belongs to.
    using EnergyCapacityOf = std::function<std::int32_t(std::int32_t spiritId)>;
    // `energyCapacityOf` answers GetCapacityRange; what it reads must outlive the record.
    CampSpiritSummoningCardsDefinition(const pugi::xml_node& element, EnergyCapacityOf energyCapacityOf);

    // The element's attributes, in reading order (see FieldReader).
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("chapter_id", s.ChapterId);
        v("basic_spirit_ids", s.BasicSpirits);
        v("epic_spirit_ids", s.EpicSpirits);
        v("gem_spirit_ids", s.GemSpirits);
        v("basic_price_ids", "basic_price_amount", s.BasicPrice);
        v("epic_price_ids", "epic_price_amount", s.EpicPrice);
        v("gem_price_ids", "gem_price_amount", s.GemPrice);
    }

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
    EnergyCapacityOf _energyCapacityOf;
};

class CampChestDefinition {
public:
    explicit CampChestDefinition(const pugi::xml_node& element);

    // The element's attributes, in reading order (see FieldReader).
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("id", s.Id);
        v("material_id", s.MaterialId);
        v("content_materials", "content_amounts", s.Content);
        v("lock_materials", "lock_amounts", s.Lock);
    }

    std::int32_t Id = 0;
    std::int32_t MaterialId = 0;  // the CHESTS material standing for it in the inventory
    std::vector<MaterialPair> Content;
    std::vector<MaterialPair> Lock;
};

}  // namespace Definition::Camp
