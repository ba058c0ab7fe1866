/*
 * Builds the level-related records from XML elements and answers questions about a location's
 * levels. Each constructor hands its element to ReadFields, with the attributes named by the
 * record's Fields list in the header. In a location the tile and chest counts run parallel to
 * Levels: a level name is turned into an index there, and the same index picks the count. The key
 * rewards are indexed by rank instead.
 */
#include "gamestate/definitions/level/LevelDefinitions.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "frame/DebugLog.h"
#include "gamestate/definitions/RecordElement.h"

namespace Definition::Level {
namespace {

std::int32_t sum(const std::vector<std::int32_t>& values) {
    // Wrap like the 32-bit counters they are instead of overflowing.
    std::uint32_t total = 0;
    // Unsigned addition is defined to wrap, while signed overflow is not. Negative entries still
    // work, so 5 and -1 give 4; an empty list gives 0.
    for (std::int32_t v : values) total += static_cast<std::uint32_t>(v);
    return static_cast<std::int32_t>(total);
}

}  // namespace

LocationDefinition::LocationDefinition(const pugi::xml_node& element) {
    ReadFields(element, *this);
}

int LocationDefinition::levelIndex(std::string_view levelName) const {
    // A linear search, so a name listed twice yields its first index.
    auto it = std::find(Levels.begin(), Levels.end(), levelName);
    return it == Levels.end() ? -1 : static_cast<int>(it - Levels.begin());
}

const std::string& LocationDefinition::GetFirstLevelName() const {
    if (Levels.empty()) throw std::out_of_range("Location " + std::to_string(Id) + " has no levels");
    return Levels.front();
}

bool LocationDefinition::IsLevelInLocation(std::string_view levelName) const { return levelIndex(levelName) >= 0; }

std::int32_t LocationDefinition::GetKeyRewardOnLevelRank(std::int32_t rank) const {
    // Ranks count from 1: rank 1 reads entry 0, and with three entries rank 4 throws. The test for
    // rank < 1 is needed because rank 0 would pass the size test and then index far past the end.
    if (rank < 1 || static_cast<std::size_t>(rank) > KeysRewardCount.size())
        throw std::out_of_range("Location " + std::to_string(Id) + " has no key reward for rank " +
                                std::to_string(rank));
    return KeysRewardCount[static_cast<std::size_t>(rank - 1)];
}

std::int32_t LocationDefinition::GetTotalTilesInAllLevels() const { return sum(TilesTotalCount); }
std::int32_t LocationDefinition::GetTotalPermanentTilesInAllLevels() const { return sum(TilesPermanenentTotalCount); }
std::int32_t LocationDefinition::GetTotalChestsInAllLevels() const { return sum(ChestsTotalCount); }

std::int32_t LocationDefinition::GetTotalTilesInLevel(std::string_view levelName) const {
    int index = levelIndex(levelName);
    if (index < 0) return 0;
    // A listed level without a count is logged, while an unknown name gives 0 silently.
    if (static_cast<std::size_t>(index) >= TilesTotalCount.size()) {
        DebugLog::Log("You dont have set TilesTotalCount to this level in LocationDefinition!", true);
        return 0;
    }
    return TilesTotalCount[static_cast<std::size_t>(index)];
}

std::int32_t LocationDefinition::GetTotalChestsInLevel(std::string_view levelName) const {
    int index = levelIndex(levelName);
    if (index < 0 || static_cast<std::size_t>(index) >= ChestsTotalCount.size()) return 0;
    return ChestsTotalCount[static_cast<std::size_t>(index)];
}

PlayerLevelDefinition::PlayerLevelDefinition(const pugi::xml_node& element) {
    ReadFields(element, *this);
}

NpcDefinition::NpcDefinition(const pugi::xml_node& element) {
    ReadFields(element, *this);
}

TileEnergyDefinition::TileEnergyDefinition(const pugi::xml_node& element) {
    ReadFields(element, *this);
}

LootAreaDefinition::LootAreaDefinition(const pugi::xml_node& element) {
    ReadFields(element, *this);
}

DailyPuzzleChallangeDefinition::DailyPuzzleChallangeDefinition(const pugi::xml_node& element) {
    ReadFields(element, *this);
}

}  // namespace Definition::Level
