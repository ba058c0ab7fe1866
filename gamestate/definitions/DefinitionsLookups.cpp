/*
 * Answers questions about the loaded game data by reading the tables that Definitions holds.
 * Lookups by key that return a reference use the table's Get, while those that return a pointer
 * mostly use Find and leave the null check to the caller. Searches on other fields scan a table
 * through findFirst and give null when nothing matches. The chest questions build on each other,
 * from a single material up to a loot area or a list of pairs, with 0 standing for no chest.
 */
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/Random.h"
#include "frame/DebugLog.h"
#include "gamestate/definitions/Definitions.h"

namespace Definition {
namespace {

// A level given as a real, truncated toward zero into a key; a level that no key can be
// (not finite, beyond 32 bits) is a missing key of that table.
std::int32_t truncatedKey(double level, const std::string& table) {
    // Both limits are exact as doubles, and the test allows for truncation: 2147483647.9 passes
    // and becomes 2147483647, while 2147483648.0 is refused. The check has to come before the
    // cast, because converting an out-of-range or NaN double to an integer is undefined behaviour.
    if (!std::isfinite(level) || level <= double(std::numeric_limits<std::int32_t>::min()) - 1.0 ||
        level >= double(std::numeric_limits<std::int32_t>::max()) + 1.0) {
        char buffer[64];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, level);
        // If the number could not be written, the range from buffer to buffer makes an empty text,
        // so the error still names the table.
        throw DefinitionNotFoundError(table, std::string(buffer, ec == std::errc() ? end : buffer));
    }
    return static_cast<std::int32_t>(std::trunc(level));
}

// Writes the shortest text that reads back as the same double, so 3.0 becomes "3" rather than the
// "3.000000" of std::to_string. A failed conversion gives an empty string.
std::string plainNumber(double value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

void logNoChest(std::int32_t materialId) {
    DebugLog::Log("No chest with materialId: " + std::to_string(materialId) + " found in definitions!", true);
}

// Linear scan that stops at the first match in the table's own iteration order, so when several
// records match, that order decides. The result points at the record inside the table, not at a
// copy, and is null when nothing matches.
template <class Record, class Key, class Match>
const Record* findFirst(const Table<Key, Record>& table, Match match) {
    for (const Record& record : table)
        if (match(record)) return &record;
    return nullptr;
}

template <class T>
bool contains(const std::vector<T>& values, const T& value) {
    for (const T& v : values)
        if (v == value) return true;
    return false;
}

}  // namespace

// The getters from here to GetOfferGraphicsDefinition return references, so a caller gets no null
// to test for an unknown key. Use them where the id is expected to exist.
const ConfigDefinition& Definitions::GetConfigDefinition(const std::string& key) const { return _config.Get(key); }
const ThemeConfigDefinition& Definitions::GetThemeConfigDefinition(const std::string& key) const {
    return _themeConfig.Get(key);
}
const Level::LocationDefinition& Definitions::GetLocationDefinition(std::int32_t id) const { return _locations.Get(id); }
const MaterialDefinition& Definitions::GetMaterialDefinition(std::int32_t id) const { return _materials.Get(id); }
const Camp::CampChestDefinition& Definitions::GetChestDefinition(std::int32_t id) const { return _chests.Get(id); }
const Quest::QuestDefinition& Definitions::GetQuestDefinition(std::int32_t id) const { return _quests.Get(id); }
const Quest::QuestStepDefinition& Definitions::GetQuestStepDefinition(std::int32_t id) const {
    return _questSteps.Get(id);
}
const Quest::QuestStepObjectiveDefinition& Definitions::GetQuestStepObjectiveDefinition(std::int32_t id) const {
    return _objectives.Get(id);
}
const Quest::QuestlineDefinition& Definitions::GetQuestlineDefinition(std::int32_t id) const {
    return _questlines.Get(id);
}
const Quest::QuestlineChapterDefinition& Definitions::GetQuestlineChapterDefinition(std::int32_t id) const {
    return _chapters.Get(id);
}
const Quest::QuestlineChapterDefinition& Definitions::GetChapter(std::int32_t id) const { return _chapters.Get(id); }
const Camp::CampSpiritDefinition& Definitions::GetSpiritDefinition(std::int32_t id) const {
    return _campSpirits.Get(id);
}
const Camp::CampArtifactDefinition& Definitions::GetCampArtifactDefinition(std::int32_t id) const {
    return _campArtifacts.Get(id);
}
const LoadingTextDefinition& Definitions::GetLoadingText(std::int32_t id) const { return _loadingTexts.Get(id); }
const Shop::OfferDefinition& Definitions::GetOfferDefinition(std::int32_t id) const { return _offers.Get(id); }
const Shop::OfferCategoryDefinition& Definitions::GetOfferCategoryDefinition(std::int32_t id) const {
    return _offerCategories.Get(id);
}
const Shop::OfferGraphicsDefinition& Definitions::GetOfferGraphicsDefinition(std::int32_t id) const {
    return _offerGraphics.Get(id);
}

// From here to GetSpiritSlotDefinition the lookups return pointers: an id without a record is an
// ordinary answer, and callers must test for null before use.
const Level::LootAreaDefinition* Definitions::GetLootAreaDefinition(std::int32_t id) const {
    return _lootAreas.Find(id);
}
const Level::TileEnergyDefinition* Definitions::GetTileEnergyDefinition(std::int32_t id) const {
    return _tileEnergies.Find(id);
}
const Level::DailyPuzzleChallangeDefinition* Definitions::GetDailyPuzzleChallangeDefinition(std::int32_t id) const {
    return _dailyPuzzles.Find(id);
}
const Camp::CampTrailerDefinition* Definitions::GetCampTrailerDefinition(std::int32_t id) const {
    return _campTrailers.Find(id);
}
const Camp::CampTrailerLevelDefinition* Definitions::GetCampTrailerLevelDefinition(std::int32_t level) const {
    return _campTrailerLevels.Find(level);
}
const Camp::CampTrailerDecorationDefinition* Definitions::GetCampTrailerDecorationDefinition(std::int32_t id) const {
    return _campTrailerDecorations.Find(id);
}
const Camp::CampSpiritSlotDefinition* Definitions::GetSpiritSlotDefinition(std::int32_t id) const {
    return _campSpiritSlots.Find(id);
}

// An unknown id falls back to the NPC with id 1, so that record has to be in the data for the
// fallback to work.
const Level::NpcDefinition& Definitions::GetNPCDefinitionById(std::int32_t id) const {
    if (const auto* npc = _npcs.Find(id)) return *npc;
    return _npcs.Get(1);
}

// An id without a text yields a visible marker instead of an error: 42 gives "!!!42!!!".
std::string Definitions::GetLocalizationText(std::int32_t id) const {
    if (const auto* text = _localization.Find(id)) return text->Text;
    return "!!!" + std::to_string(id) + "!!!";
}

// The settings are read from the record with key 1; other records of the table are not consulted.
const Camp::CampSpiritSummoningCardsDefinition& Definitions::GetCampSpiritSummoningCardsDefinition() const {
    return _campSummoningCards.Get(1);
}

// Levels at or past the record count are held at key Count - 1. With 50 records, 49.9 truncates to
// key 49 and 50 or 1000 also give key 49. This relies on the keys running up to Count - 1. NaN
// fails the comparison and is then refused by truncatedKey.
const Level::PlayerLevelDefinition& Definitions::GetPlayerLevelDefinitionByLevel(double level) const {
    double count = static_cast<double>(_playerLevels.Count());
    if (level >= count) return _playerLevels.Get(static_cast<std::int32_t>(_playerLevels.Count()) - 1);
    return _playerLevels.Get(truncatedKey(level, _playerLevels.Tag()));
}

// Unlike the player levels, a level past the end is not held at the last record but gives null:
// with 10 records, 9.7 reads key 9 and 10.0 gives null. The bound is tested on the real value,
// before truncation.
const Camp::CampLevelDefinition* Definitions::GetCampLevelDefinitionByLevel(double level) const {
    if (level >= static_cast<double>(_campLevels.Count())) return nullptr;
    return &_campLevels.Get(truncatedKey(level, _campLevels.Tag()));
}

// The count serves as the upper bound of the keys: with 5 records, level 4 is looked up and level
// 5 gives null. Comparing as signed 64-bit keeps a negative level negative, so it goes on to Get
// instead of counting as past the end.
const Camp::CampMuseumDefinition* Definitions::GetCampMuseumDefinitionByLevel(std::int32_t level) const {
    if (static_cast<std::int64_t>(level) >= static_cast<std::int64_t>(_campMuseum.Count())) return nullptr;
    return &_campMuseum.Get(level);
}

// Same bound as for the museum: null from the record count upwards, a keyed lookup below it.
const Camp::CampSignDefinition* Definitions::GetCampSignDefinitionByLevel(std::int32_t level) const {
    if (static_cast<std::int64_t>(level) >= static_cast<std::int64_t>(_campSign.Count())) return nullptr;
    return &_campSign.Get(level);
}

const Quest::QuestlineChapterDefinition& Definitions::GetLatestChapter() const {
    // Last needs at least one record, so an empty table is reported as a missing definition first.
    if (_chapters.Empty()) throw DefinitionNotFoundError(_chapters.Tag(), "the latest chapter");
    return _chapters.Last();
}

std::int32_t Definitions::GetLoadingTextCount() const { return static_cast<std::int32_t>(_loadingTexts.Count()); }

// The match is left to each location's IsLevelInLocation; the first one that claims the level name
// wins.
const Level::LocationDefinition* Definitions::GetLocationDefinitionByLevelName(std::string_view levelName) const {
    return findFirst(_locations,
                     [&](const Level::LocationDefinition& location) { return location.IsLevelInLocation(levelName); });
}

// Goes from a quest back to its questline by searching the QuestIds lists. If two questlines list
// the same quest, the first in table order is returned.
const Quest::QuestlineDefinition* Definitions::GetQuestlineByQuestIdDefinition(std::int32_t questId) const {
    return findFirst(_questlines,
                     [&](const Quest::QuestlineDefinition& questline) { return contains(questline.QuestIds, questId); });
}

const Quest::QuestDefinition* Definitions::GetQuestDefinitionByLocationId(std::int32_t locationId) const {
    return findFirst(_quests, [&](const Quest::QuestDefinition& quest) { return quest.LocationId == locationId; });
}

const Level::DailyPuzzleChallangeDefinition* Definitions::GetPuzzleChallnageDefinitionByLocationId(
    std::int32_t locationId) const {
    return findFirst(_dailyPuzzles, [&](const Level::DailyPuzzleChallangeDefinition& challenge) {
        return challenge.LocationId == locationId;
    });
}

const Quest::QuestlineDefinition* Definitions::GetFirstDefinitionInChapter(std::int32_t chapterId) const {
    return findFirst(_questlines,
                     [&](const Quest::QuestlineDefinition& questline) { return questline.ChapterId == chapterId; });
}

// The comparison is strict, so a chapter needing exactly the given fame counts as unlocked: at
// fame 100 a requirement of 100 is skipped and 101 matches. The result is the first such chapter
// in table order, not the one with the lowest requirement, and null when none is locked.
const Quest::QuestlineChapterDefinition* Definitions::GetFistLockedChapterDefinitionByFame(double fame) const {
    return findFirst(_chapters, [&](const Quest::QuestlineChapterDefinition& chapter) {
        return static_cast<double>(chapter.FameReq) > fame;
    });
}

const ReclaimCodeDefinition* Definitions::GetReclaimCodeDefinition(std::string_view code) const {
    // Refused up front, so that a record with a blank code can never be matched by blank input.
    if (code.empty()) return nullptr;
    if (const auto* found = findFirst(_reclaimCodes, [&](const ReclaimCodeDefinition& r) { return r.Code == code; }))
        return found;
    // Tried only after the table, so a game data code with the same text takes precedence. The
    // returned pointer refers to the value held in this object.
    if (_developerReclaimCode && _developerReclaimCode->Code == code) return &*_developerReclaimCode;
    return nullptr;
}

const Camp::CampTrailerLevelDefinition* Definitions::GetCampTrailerDefinitionByLevel(double level,
                                                                                     bool ignoreErrorMsg) const {
    // Compares the Level field, not the table key, and without truncating: 2.0 finds level 2,
    // while 2.5 finds nothing.
    const auto* found = findFirst(_campTrailerLevels, [&](const Camp::CampTrailerLevelDefinition& trailerLevel) {
        return static_cast<double>(trailerLevel.Level) == level;
    });
    // ignoreErrorMsg only silences the log; the result is null either way.
    if (found == nullptr && !ignoreErrorMsg)
        DebugLog::Log("There is no room definition for level:" + plainNumber(level) + "!");
    return found;
}

const Camp::CampChestDefinition* Definitions::GetFirstChestDefinition(std::int32_t materialId) const {
    const auto* found =
        findFirst(_chests, [&](const Camp::CampChestDefinition& chest) { return chest.MaterialId == materialId; });
    if (found == nullptr) logNoChest(materialId);
    return found;
}

// Collects every chest of the material first and then draws one index, so the choice is made among
// the matches alone.
const Camp::CampChestDefinition* Definitions::GetRandomChestDefinition(std::int32_t materialId) const {
    std::vector<const Camp::CampChestDefinition*> matches;
    for (const auto& chest : _chests)
        if (chest.MaterialId == materialId) matches.push_back(&chest);
    // Must come before the draw, since there is no valid index into an empty list.
    if (matches.empty()) {
        logNoChest(materialId);
        return nullptr;
    }
    return matches[static_cast<std::size_t>(Engine::Random::Index(static_cast<int>(matches.size())))];
}

std::vector<const Quest::QuestlineDefinition*> Definitions::GetQuestlineDefinitions() const {
    return _questlines.ToList();
}
std::vector<const MaterialDefinition*> Definitions::GetMaterialDefinitions() const { return _materials.ToList(); }
std::vector<const Camp::CampArtifactDefinition*> Definitions::GetCampArtifactDefinitions() const {
    return _campArtifacts.ToList();
}
std::vector<const Camp::CampMuseumDefinition*> Definitions::GetCampMuseumDefinitions() const {
    return _campMuseum.ToList();
}
std::vector<const Camp::CampSpiritSlotDefinition*> Definitions::GetSpiritSlotDefinitions() const {
    return _campSpiritSlots.ToList();
}
std::vector<const Shop::OfferDefinition*> Definitions::GetOfferDefinitions() const { return _offers.ToList(); }

// A decoration must match both the trailer and the type; without any match the list is empty
// rather than an error.
std::vector<const Camp::CampTrailerDecorationDefinition*> Definitions::GetCampTrailerDecorationDefinitionsByCategory(
    std::int32_t trailerId, Camp::CampTrailerDecorationType type) const {
    std::vector<const Camp::CampTrailerDecorationDefinition*> list;
    for (const auto& decoration : _campTrailerDecorations)
        if (decoration.TrailerId == trailerId && decoration.DecorationType == type) list.push_back(&decoration);
    return list;
}

std::vector<const Shop::OfferRewardDefinition*> Definitions::GetOfferRewardsByType(std::string_view type) const {
    std::vector<const Shop::OfferRewardDefinition*> list;
    for (const auto& reward : _offerRewards)
        if (reward.Type == type) list.push_back(&reward);
    return list;
}

// Covers the codes of the table only; the developer code is kept apart and its name is not in the
// list.
std::vector<std::string> Definitions::GetReclaimCodeAllPrefNames() const {
    std::vector<std::string> names;
    names.reserve(_reclaimCodes.Count());
    for (const auto& code : _reclaimCodes) names.push_back(code.GetPrefName());
    return names;
}

// Returns the material's own id when its category is CHESTS and 0 otherwise, so the result serves
// as both a test and a value. The material goes through the reference getter, so its id is
// expected to exist.
std::int32_t Definitions::GetCampChestMaterialIdInLootMaterial(std::int32_t materialId) const {
    return GetMaterialDefinition(materialId).Category == MaterialCategoryEnum::CHESTS ? materialId : 0;
}

// Zero and negative ids mean no loot area and end the lookup at once.
std::int32_t Definitions::GetCampChestMaterialIdInLootArea(std::int32_t lootAreaId) const {
    if (lootAreaId <= 0) return 0;
    // A tile naming a loot area the data lacks hides no chest.
    const auto* lootArea = _lootAreas.Find(lootAreaId);
    if (lootArea == nullptr) return 0;
    // Only an area holding exactly one pair with amount 1 can count as a chest. A lone
    // (Id=600,Amount=1) gives 600 if material 600 is a chest; Amount=2 or a second pair gives 0.
    // The size test comes first because front needs a non-empty list.
    if (lootArea->Materials.size() != 1 || lootArea->Materials.front().Amount != 1) return 0;
    return GetCampChestMaterialIdInLootMaterial(lootArea->Materials.front().Id);
}

bool Definitions::IsCampChestInLootArea(std::int32_t lootAreaId) const {
    return GetCampChestMaterialIdInLootArea(lootAreaId) > 0;
}

// Looser than the loot area test: one chest material anywhere in the list is enough, and amounts
// are ignored. An empty list gives false.
bool Definitions::IsCampChestInLootMaterials(const std::vector<MaterialPair>& pairs) const {
    for (const auto& pair : pairs)
        if (GetCampChestMaterialIdInLootMaterial(pair.Id) > 0) return true;
    return false;
}

// Takes the first ENERGY pair and does not add up later ones: (3,20) followed by (3,5) gives 20.0.
// A list without energy gives 0.0.
double Definitions::GetChargeEnergyOutput(const std::vector<MaterialPair>& pairs) {
    for (const auto& pair : pairs)
        if (pair.Id == ToId(SpecialMaterialIdsEnum::ENERGY)) return static_cast<double>(pair.Amount);
    return 0.0;
}

}  // namespace Definition
