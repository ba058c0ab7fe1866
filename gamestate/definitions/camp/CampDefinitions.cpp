#include "gamestate/definitions/camp/CampDefinitions.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Random.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/definitions/RecordElement.h"

namespace Definition::Camp {

CampArtifactDefinition::CampArtifactDefinition(const pugi::xml_node& element) {
    RecordElement e(element);
    Id = e.Int("id");
    SpriteId = e.Text("sprite_id");
    LocaName = e.Text("loca_name");
    LocaDesc = e.Text("loca_description");
    PartMaterial = e.Pair("part_material_id", "part_material_amount");
    ChargeCountMax = e.Int("charge_count_max");
    ChargeTime = e.Int("charge_time");
    ChargeRewards = e.Pairs("charge_rewards_id", "charge_rewards_amount");
}

CampLevelDefinition::CampLevelDefinition(const pugi::xml_node& element) {
    RecordElement e(element);
    Level = e.Int("level");
    CampXpReq = e.Int("camp_xp_req");
    Rewards = e.Pairs("rewards_id", "rewards_amount");
}

CampMuseumDefinition::CampMuseumDefinition(const pugi::xml_node& element) {
    RecordElement e(element);
    Level = e.Int("level");
    Prices = e.Pairs("prices_id", "prices_amount");
    Rewards = e.Pairs("rewards_id", "rewards_amount");
    QuestFinishReq = e.Int("quest_finish_req");
    ArtifactSlots = e.Int("artifact_slots");
    Model = e.Text("model");
    ChargeCountMax = e.Int("charge_count_max");
    ChargeTime = e.Int("charge_time");
    ChargeRewards = e.Pairs("charge_rewards_id", "charge_rewards_amount");
}

CampSpiritDefinition::CampSpiritDefinition(const pugi::xml_node& element) {
    RecordElement e(element);
    Id = e.Int("id");
    LocaName = e.Text("loca_name");
    SpriteId = e.Text("sprite_id");
    EnergyCapacity = e.Int("energy_capacity");
    EnergyRegeneration = e.Int("energy_regeneration");
    SummonRewardXp = e.Int("summon_reward_xp");
}

CampTrailerDecorationDefinition::CampTrailerDecorationDefinition(const pugi::xml_node& element) {
    RecordElement e(element);
    Id = e.Int("id");
    TrailerId = e.Int("trailer_id");
    SpriteId = e.Text("sprite_id");
    DecorationType = e.Enum<CampTrailerDecorationType>("decoration_type");
    CostType = e.Enum<CampTrailerCostType>("cost_type");
    TrailerLevelReq = e.Int("trailer_level_req");
    Prices = e.Pairs("prices_id", "prices_amount");
}

CampTreasureDefinition::CampTreasureDefinition(const pugi::xml_node& element) {
    RecordElement e(element);
    Id = e.Int("id");
    Category = e.Int("category");
}

CampTrailerLevelDefinition::CampTrailerLevelDefinition(const pugi::xml_node& element) {
    RecordElement e(element);
    Level = e.Int("level");
    FameReq = e.Int("fame_req");
    Rewards = e.Pairs("rewards_id", "rewards_amount");
    ChargeCountMax = e.Int("charge_count_max");
    ChargeTime = e.Int("charge_time");
    ChargeRewards = e.Pairs("charge_rewards_id", "charge_rewards_amount");
}

CampTrailerDefinition::CampTrailerDefinition(const pugi::xml_node& element) {
    RecordElement e(element);
    Id = e.Int("id");
    NpcId = e.Int("npc");
}

CampSignDefinition::CampSignDefinition(const pugi::xml_node& element) {
    RecordElement e(element);
    Level = e.Int("level");
    Prices = e.Pairs("prices_id", "prices_amount");
    Rewards = e.Pairs("rewards_id", "rewards_amount");
    ChargeCountMax = e.Int("charge_count_max");
    ChargeTime = e.Int("charge_time");
    ChargeRewards = e.Pairs("charge_rewards_id", "charge_rewards_amount");
}

CampSpiritSlotDefinition::CampSpiritSlotDefinition(const pugi::xml_node& element) {
    RecordElement e(element);
    Id = e.Int("id");
    FameToUnlock = e.Int("fame_to_unlock");
    Prices = e.Pairs("price_ids", "price_amount");
}

CampSpiritSummoningCardsDefinition::CampSpiritSummoningCardsDefinition(const pugi::xml_node& element,
                                                                       const Definitions* definitions)
    : _definitions(definitions) {
    RecordElement e(element);
    ChapterId = e.Int("chapter_id");
    BasicSpirits = e.IntList("basic_spirit_ids");
    EpicSpirits = e.IntList("epic_spirit_ids");
    GemSpirits = e.IntList("gem_spirit_ids");
    BasicPrice = e.Pairs("basic_price_ids", "basic_price_amount");
    EpicPrice = e.Pairs("epic_price_ids", "epic_price_amount");
    GemPrice = e.Pairs("gem_price_ids", "gem_price_amount");
}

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
    if (spirits->empty())
        throw std::out_of_range("Summoning card " + std::to_string(static_cast<int>(spiritType)) + " has no spirits");
    return (*spirits)[static_cast<std::size_t>(Engine::Random::Index(static_cast<int>(spirits->size())))];
}

std::string CampSpiritSummoningCardsDefinition::GetCapacityRange(SpiritType spiritType) const {
    const auto* spirits = spiritsOf(spiritType);
    if (spirits == nullptr)
        throw std::invalid_argument("Unknown summoning card " + std::to_string(static_cast<int>(spiritType)));
    if (spirits->empty()) return "";
    if (_definitions == nullptr) throw std::logic_error("Summoning cards record without its game data");
    std::int32_t lowest = 0;
    std::int32_t highest = 0;
    bool first = true;
    for (std::int32_t id : *spirits) {
        std::int32_t capacity = _definitions->GetSpiritDefinition(id).EnergyCapacity;
        lowest = first ? capacity : std::min(lowest, capacity);
        highest = first ? capacity : std::max(highest, capacity);
        first = false;
    }
    return std::to_string(lowest) + " - " + std::to_string(highest);
}

CampChestDefinition::CampChestDefinition(const pugi::xml_node& element) {
    RecordElement e(element);
    Id = e.Int("id");
    MaterialId = e.Int("material_id");
    Content = e.Pairs("content_materials", "content_amounts");
    Lock = e.Pairs("lock_materials", "lock_amounts");
}

}  // namespace Definition::Camp
