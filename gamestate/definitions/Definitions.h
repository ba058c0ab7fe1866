#pragma once
// The read-only game data: 33 tables read once at start-up from the packaged XML document
// and looked up by every subsystem. Strict lookups throw DefinitionNotFoundError for a
// missing key; tolerant ones answer nullptr or their fixed fallback. Table order is
// document order.
#include <pugixml.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamestate/definitions/ConfigDefinitions.h"
#include "gamestate/definitions/GeneralDefinitions.h"
#include "gamestate/definitions/MaterialTypes.h"
#include "gamestate/definitions/Table.h"
#include "gamestate/definitions/camp/CampDefinitions.h"
#include "gamestate/definitions/level/LevelDefinitions.h"
#include "gamestate/definitions/quest/QuestDefinitions.h"
#include "gamestate/definitions/shop/ShopDefinitions.h"

namespace Definition {

// Every table of the game data, declared once: member, key type, record type, tag, key
// attribute and key field. The members, the constructor, the parse and TableSizes all walk
// this list, in this order, which is the load order. A record type reads its own fields
// (its `Fields`); a table with its own way to build or keep records says so in
// Definitions.cpp (makeRecord, keepRecord).
#define STRATA_DEFINITION_TABLES(TABLE) \
    TABLE(_config, std::string, ConfigDefinition, "config", "id", Id) \
    TABLE(_themeConfig, std::string, ThemeConfigDefinition, "config_" + Constants::GetAppVersionStringId(), "id", Id) \
    TABLE(_locations, std::int32_t, Level::LocationDefinition, "locations", "id", Id) \
    TABLE(_playerLevels, std::int32_t, Level::PlayerLevelDefinition, "player_level", "level", Level) \
    TABLE(_materials, std::int32_t, MaterialDefinition, "materials", "id", Id) \
    TABLE(_npcs, std::int32_t, Level::NpcDefinition, "npc", "id", Id) \
    TABLE(_tileEnergies, std::int32_t, Level::TileEnergyDefinition, "tile_energy", "id", Id) \
    TABLE(_lootAreas, std::int32_t, Level::LootAreaDefinition, "loot_area", "id", Id) \
    TABLE(_localization, std::int32_t, LocalizationDefinition, "localization", "id", Id) \
    TABLE(_loadingTexts, std::int32_t, LoadingTextDefinition, "loading_texts", "id", Id) \
    TABLE(_dailyPuzzles, std::int32_t, Level::DailyPuzzleChallangeDefinition, "daily_puzzle_challange", "id", Id) \
    TABLE(_campArtifacts, std::int32_t, Camp::CampArtifactDefinition, "camp_artifacts", "id", Id) \
    TABLE(_campLevels, std::int32_t, Camp::CampLevelDefinition, "camp_level", "level", Level) \
    TABLE(_campMuseum, std::int32_t, Camp::CampMuseumDefinition, "camp_museum", "level", Level) \
    TABLE(_campSpirits, std::int32_t, Camp::CampSpiritDefinition, "camp_spirits", "id", Id) \
    TABLE(_campTrailerDecorations, std::int32_t, Camp::CampTrailerDecorationDefinition, "camp_trailer_decorations", "id", Id) \
    TABLE(_campTreasures, std::int32_t, Camp::CampTreasureDefinition, "camp_treasures", "id", Id) \
    TABLE(_campTrailerLevels, std::int32_t, Camp::CampTrailerLevelDefinition, "camp_trailer_levels", "level", Level) \
    TABLE(_campTrailers, std::int32_t, Camp::CampTrailerDefinition, "camp_trailers", "id", Id) \
    TABLE(_campSign, std::int32_t, Camp::CampSignDefinition, "camp_sign", "level", Level) \
    TABLE(_campSpiritSlots, std::int32_t, Camp::CampSpiritSlotDefinition, "camp_spirit_slots", "id", Id) \
    TABLE(_campSummoningCards, std::int32_t, Camp::CampSpiritSummoningCardsDefinition, "camp_summoning_cards", "chapter_id", ChapterId) \
    TABLE(_chapters, std::int32_t, Quest::QuestlineChapterDefinition, "questline_chapters", "id", Id) \
    TABLE(_objectives, std::int32_t, Quest::QuestStepObjectiveDefinition, "quest_step_objective", "id", Id) \
    TABLE(_questSteps, std::int32_t, Quest::QuestStepDefinition, "quest_step", "id", Id) \
    TABLE(_quests, std::int32_t, Quest::QuestDefinition, "quest", "id", Id) \
    TABLE(_questlines, std::int32_t, Quest::QuestlineDefinition, "questline", "id", Id) \
    TABLE(_offerCategories, std::int32_t, Shop::OfferCategoryDefinition, "offer_category", "id", Id) \
    TABLE(_offers, std::int32_t, Shop::OfferDefinition, "offer", "id", Id) \
    TABLE(_offerRewards, std::int32_t, Shop::OfferRewardDefinition, "offer_reward", "id", Id) \
    TABLE(_offerGraphics, std::int32_t, Shop::OfferGraphicsDefinition, "offer_graphics", "id", Id) \
    TABLE(_chests, std::int32_t, Camp::CampChestDefinition, "chest", "id", Id) \
    TABLE(_reclaimCodes, std::int32_t, ReclaimCodeDefinition, "reclaim_codes", "id", Id)

class Definitions {
public:
    Definitions();
    Definitions(const Definitions&) = delete;
    Definitions& operator=(const Definitions&) = delete;

    // The packaged document: "Definitions/kq7_definitions", or its "_test" twin under
    // Constants::USE_TEST_DEFINITIONS.
    static std::string GetResourceName();

    // Loads the packaged document and fills every table; throws DefinitionsLoadError on
    // any fault, leaving the tables filled so far. Call once per object.
    void Parse();
    // The same from a document given as text (tools, tests).
    void ParseText(std::string_view xmlText);

    // Every child node of every element named `rootName`, at any depth, in document order.
    static std::vector<pugi::xml_node> GetNodes(const pugi::xml_document& xmlDoc, std::string_view rootName);

    // Value parsers of the document's encodings; they throw ValueFormatError.
    static std::vector<std::int32_t> ParseIntegersFromString(std::string_view text);
    static std::vector<float> ParseFloatsFromString(std::string_view text);
    static std::vector<std::string> ParseStringsFromString(std::string_view text);
    static std::vector<MaterialPair> ParseMaterialRewardPairs(std::string_view idString, std::string_view amountString);
    static MaterialPair ParseMaterialRewardPair(std::string_view idString, std::string_view amountString);

    // Strict lookups.
    const ConfigDefinition& GetConfigDefinition(const std::string& key) const;
    const ThemeConfigDefinition& GetThemeConfigDefinition(const std::string& key) const;
    const Level::LocationDefinition& GetLocationDefinition(std::int32_t id) const;
    const MaterialDefinition& GetMaterialDefinition(std::int32_t id) const;
    const Camp::CampChestDefinition& GetChestDefinition(std::int32_t id) const;
    const Quest::QuestDefinition& GetQuestDefinition(std::int32_t id) const;
    const Quest::QuestStepDefinition& GetQuestStepDefinition(std::int32_t id) const;
    const Quest::QuestStepObjectiveDefinition& GetQuestStepObjectiveDefinition(std::int32_t id) const;
    const Quest::QuestlineDefinition& GetQuestlineDefinition(std::int32_t id) const;
    const Quest::QuestlineChapterDefinition& GetQuestlineChapterDefinition(std::int32_t id) const;
    const Quest::QuestlineChapterDefinition& GetChapter(std::int32_t id) const;
    const Camp::CampSpiritDefinition& GetSpiritDefinition(std::int32_t id) const;
    const Camp::CampArtifactDefinition& GetCampArtifactDefinition(std::int32_t id) const;
    const LoadingTextDefinition& GetLoadingText(std::int32_t id) const;
    const Shop::OfferDefinition& GetOfferDefinition(std::int32_t id) const;
    const Shop::OfferCategoryDefinition& GetOfferCategoryDefinition(std::int32_t id) const;
    const Shop::OfferGraphicsDefinition& GetOfferGraphicsDefinition(std::int32_t id) const;

    // Tolerant lookups: nullptr for a missing key.
    const Level::LootAreaDefinition* GetLootAreaDefinition(std::int32_t id) const;
    const Level::TileEnergyDefinition* GetTileEnergyDefinition(std::int32_t id) const;
    const Level::DailyPuzzleChallangeDefinition* GetDailyPuzzleChallangeDefinition(std::int32_t id) const;
    const Camp::CampTrailerDefinition* GetCampTrailerDefinition(std::int32_t id) const;
    const Camp::CampTrailerLevelDefinition* GetCampTrailerLevelDefinition(std::int32_t level) const;
    const Camp::CampTrailerDecorationDefinition* GetCampTrailerDecorationDefinition(std::int32_t id) const;
    const Camp::CampSpiritSlotDefinition* GetSpiritSlotDefinition(std::int32_t id) const;

    // Fallbacks and level rules. The level rules compare with the number of records, not
    // with the largest key.
    // NPC 1 for a missing id.
    const Level::NpcDefinition& GetNPCDefinitionById(std::int32_t id) const;
    // "!!!<id>!!!" for a missing id.
    std::string GetLocalizationText(std::int32_t id) const;
    // Always the record keyed 1.
    const Camp::CampSpiritSummoningCardsDefinition& GetCampSpiritSummoningCardsDefinition() const;
    const Level::PlayerLevelDefinition& GetPlayerLevelDefinitionByLevel(double level) const;
    const Camp::CampLevelDefinition* GetCampLevelDefinitionByLevel(double level) const;
    const Camp::CampMuseumDefinition* GetCampMuseumDefinitionByLevel(std::int32_t level) const;
    const Camp::CampSignDefinition* GetCampSignDefinitionByLevel(std::int32_t level) const;
    const Quest::QuestlineChapterDefinition& GetLatestChapter() const;
    std::int32_t GetLoadingTextCount() const;

    // Searches in table order: the first match, nullptr when none.
    const Level::LocationDefinition* GetLocationDefinitionByLevelName(std::string_view levelName) const;
    const Quest::QuestlineDefinition* GetQuestlineByQuestIdDefinition(std::int32_t questId) const;
    const Quest::QuestDefinition* GetQuestDefinitionByLocationId(std::int32_t locationId) const;
    const Level::DailyPuzzleChallangeDefinition* GetPuzzleChallnageDefinitionByLocationId(std::int32_t locationId) const;
    const Quest::QuestlineDefinition* GetFirstDefinitionInChapter(std::int32_t chapterId) const;
    const Quest::QuestlineChapterDefinition* GetFistLockedChapterDefinitionByFame(double fame) const;
    // Also finds the developer-mode code of the deployment setting, if one is set.
    const ReclaimCodeDefinition* GetReclaimCodeDefinition(std::string_view code) const;
    const Camp::CampTrailerLevelDefinition* GetCampTrailerDefinitionByLevel(double level,
                                                                            bool ignoreErrorMsg = false) const;
    const Camp::CampChestDefinition* GetFirstChestDefinition(std::int32_t materialId) const;
    // Uniform among the chests of that material (engine random source).
    const Camp::CampChestDefinition* GetRandomChestDefinition(std::int32_t materialId) const;

    // Lists: a new list of the stored records on every call, in table order.
    std::vector<const Quest::QuestlineDefinition*> GetQuestlineDefinitions() const;
    std::vector<const MaterialDefinition*> GetMaterialDefinitions() const;
    std::vector<const Camp::CampArtifactDefinition*> GetCampArtifactDefinitions() const;
    std::vector<const Camp::CampMuseumDefinition*> GetCampMuseumDefinitions() const;
    std::vector<const Camp::CampSpiritSlotDefinition*> GetSpiritSlotDefinitions() const;
    std::vector<const Shop::OfferDefinition*> GetOfferDefinitions() const;
    std::vector<const Camp::CampTrailerDecorationDefinition*> GetCampTrailerDecorationDefinitionsByCategory(
        std::int32_t trailerId, Camp::CampTrailerDecorationType type) const;
    std::vector<const Shop::OfferRewardDefinition*> GetOfferRewardsByType(std::string_view type) const;
    std::vector<std::string> GetReclaimCodeAllPrefNames() const;

    // Chest questions about loot.
    std::int32_t GetCampChestMaterialIdInLootMaterial(std::int32_t materialId) const;
    std::int32_t GetCampChestMaterialIdInLootArea(std::int32_t lootAreaId) const;
    bool IsCampChestInLootArea(std::int32_t lootAreaId) const;
    bool IsCampChestInLootMaterials(const std::vector<MaterialPair>& pairs) const;
    // The amount of the first ENERGY pair, 0 when there is none.
    static double GetChargeEnergyOutput(const std::vector<MaterialPair>& pairs);

    // Table access for tools and tests.
    const Table<std::string, ConfigDefinition>& ConfigTable() const { return _config; }
    const Table<std::string, ThemeConfigDefinition>& ThemeConfigTable() const { return _themeConfig; }
    const Table<std::int32_t, MaterialDefinition>& MaterialTable() const { return _materials; }
    const Table<std::int32_t, Level::LocationDefinition>& LocationTable() const { return _locations; }
    const Table<std::int32_t, Level::PlayerLevelDefinition>& PlayerLevelTable() const { return _playerLevels; }
    const Table<std::int32_t, Level::NpcDefinition>& NpcTable() const { return _npcs; }
    const Table<std::int32_t, LocalizationDefinition>& LocalizationTable() const { return _localization; }
    const Table<std::int32_t, Camp::CampTreasureDefinition>& CampTreasureTable() const { return _campTreasures; }
    const Table<std::int32_t, Camp::CampTrailerDefinition>& CampTrailerTable() const { return _campTrailers; }
    const Table<std::int32_t, Quest::QuestlineChapterDefinition>& ChapterTable() const { return _chapters; }
    const Table<std::int32_t, Quest::QuestDefinition>& QuestTable() const { return _quests; }
    const Table<std::int32_t, Quest::QuestStepDefinition>& QuestStepTable() const { return _questSteps; }
    const Table<std::int32_t, Quest::QuestStepObjectiveDefinition>& ObjectiveTable() const { return _objectives; }
    const Table<std::int32_t, Shop::OfferRewardDefinition>& OfferRewardTable() const { return _offerRewards; }
    const Table<std::int32_t, Camp::CampChestDefinition>& ChestTable() const { return _chests; }
    const Table<std::int32_t, ReclaimCodeDefinition>& ReclaimCodeTable() const { return _reclaimCodes; }
    // The number of records of every table, in load order (tag, count).
    std::vector<std::pair<std::string, std::size_t>> TableSizes() const;

private:
    void parseDocument(const pugi::xml_document& document);

#define STRATA_DEFINITION_MEMBER(member, Key, Record, tag, keyAttribute, keyMember) Table<Key, Record> member;
    STRATA_DEFINITION_TABLES(STRATA_DEFINITION_MEMBER)
#undef STRATA_DEFINITION_MEMBER

    // The developer-mode code comes from the deployment setting, never from the document.
    std::optional<ReclaimCodeDefinition> _developerReclaimCode;
};

}  // namespace Definition
