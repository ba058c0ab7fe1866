/*
 * Keeps one model per visited level name and answers per-location questions by looking up the
 * names a location's definition lists. The constructor rebuilds the list from a saved session, and
 * Export turns it back into one. Levels join later through FindOrCreate, reached from StartLevel
 * or from GetLevel with createNew. Dig totals, ranks and unlock state are not stored here but
 * worked out from that list on each call, so adding or removing a level changes their answers at
 * once.
 */
#include "gamestate/models/levels/LevelsModel.h"

#include <algorithm>

#include "engine/TextEscape.h"
#include "frame/Constants.h"
#include "frame/DebugLog.h"

namespace Model::Levels {

LevelsModel::LevelsModel(const LevelsSession& levelsSession, const ILevelDefinitions& definitions)
    : LastLevelId(levelsSession.LastLevelId.value_or("")),
      // No entrance id is saved: after a restart the entrance test compares with the level's name.
      LastLevelEntranceId(levelsSession.LastLevelId.value_or("")),
      CurrentLevelName(levelsSession.CurrentLevelName.value_or("")),
      LastVisitedLevelName(levelsSession.LastVisitedLevelName.value_or("")),
      _definitions(&definitions) {
    // Null entries, nameless levels and repeated names are skipped, so each stored name is unique.
    // Of two entries with the same name the first one wins.
    for (const auto& level : levelsSession.Levels) {
        if (!level) continue;
        if (!level->LevelName) {
            DebugLog::Log("DEBUG - Stored level without LevelName dropped from Levels", true);
            continue;
        }
        if (Find(*level->LevelName)) {
            DebugLog::Log("Duplicite LevelName='" + Engine::EscapeControlCharacters(*level->LevelName) + "' in Levels Dictionary!", true);
            continue;
        }
        _levels.push_back(std::make_shared<LevelModel>(*level, definitions));
    }
    LevelLocationPairs = levelsSession.LevelLocationPairs;
}

std::shared_ptr<LevelsSession> LevelsModel::Export() const {
    auto session = ExportOverview();
    for (const auto& level : _levels) session->Levels.push_back(level->Export());
    return session;
}

std::shared_ptr<LevelsSession> LevelsModel::ExportOverview() const {
    auto session = std::make_shared<LevelsSession>();
    // Assigning a plain string fills the optional field, so a name that was absent on load is
    // exported as present but empty.
    session->LastLevelId = LastLevelId;
    session->CurrentLevelName = CurrentLevelName;
    session->LastVisitedLevelName = LastVisitedLevelName;
    session->LevelLocationPairs = LevelLocationPairs;
    return session;
}

std::shared_ptr<LevelModel> LevelsModel::Find(const std::string& levelName) const {
    for (const auto& level : _levels)
        if (level->LevelName == levelName) return level;
    return nullptr;
}

// Appends only after Find has failed, which keeps names unique, and at the end, which keeps the
// save order.
std::shared_ptr<LevelModel> LevelsModel::FindOrCreate(const std::string& levelName) {
    if (auto level = Find(levelName)) return level;
    LevelSession fresh;
    fresh.LevelName = levelName;
    _levels.push_back(std::make_shared<LevelModel>(fresh, *_definitions));
    return _levels.back();
}

// The raw pointer does not own the model: it stays valid only while the level list, CurrentLevel
// or another shared owner holds it. It is null for a level not in the list.
IReadOnlyLevelModel* LevelsModel::GetLevel(const std::string& levelName) const { return Find(levelName).get(); }

IReadOnlyLevelModel* LevelsModel::GetLevel(const std::string& levelName, bool createNew) {
    return createNew ? FindOrCreate(levelName).get() : Find(levelName).get();
}

void LevelsModel::StartLevel(const std::string& levelName) {
    // Only existing pairs are updated here; a location without one gets none, unlike in
    // SetLevelLocationPair. A level that belongs to no location is still started.
    if (const auto* location = _definitions->GetLocationDefinitionByLevelName(levelName))
        for (auto& pair : LevelLocationPairs)
            if (pair.LocationId == location->Id) pair.LevelName = levelName;
    CurrentLevel = FindOrCreate(levelName);
}

void LevelsModel::SetLevelLocationPair(const std::string& levelName) {
    const auto* location = _definitions->GetLocationDefinitionByLevelName(levelName);
    if (location == nullptr) {
        DebugLog::Log("Your level " + levelName + " is not in any LocationDefinition!", true);
        return;
    }
    for (auto& pair : LevelLocationPairs)
        if (pair.LocationId == location->Id) {
            pair.LevelName = levelName;
            return;
        }
    LevelLocationPair pair;
    pair.LocationId = location->Id;
    pair.LevelName = levelName;
    LevelLocationPairs.push_back(pair);
}

// A pair without a level name is passed over, so the location falls back to its first level just
// as if it had no pair.
std::string LevelsModel::GetLevelNameByLocation(int locationId) const {
    for (const auto& pair : LevelLocationPairs)
        if (pair.LocationId == locationId && pair.LevelName) return *pair.LevelName;
    return _definitions->GetLocationDefinition(locationId).GetFirstLevelName();
}

void LevelsModel::RemoveLevelFromData(const std::string& levelName) {
    std::erase_if(_levels, [&](const std::shared_ptr<LevelModel>& level) { return level->LevelName == levelName; });
}

void LevelsModel::ClearCurrentLevel() {
    CurrentLevel = nullptr;
    CurrentLevelName = "";
}

int LevelsModel::GetDigTilesInLocation(int locationId) const {
    int sum = 0;
    // Listed levels without a model add nothing: with 4 tiles dug in one, 6 in another and a third
    // never visited, the sum is 10.
    for (const auto& name : _definitions->GetLocationDefinition(locationId).Levels)
        if (auto level = Find(name)) sum += level->TilesDigCount;
    return sum;
}

int LevelsModel::GetTakenChestsCount(int locationId) const {
    int sum = 0;
    for (const auto& name : _definitions->GetLocationDefinition(locationId).Levels)
        if (auto level = Find(name)) sum += level->ChestsDigCount;
    return sum;
}

int LevelsModel::GetPermanentTilesDegCount(int locationId) const {
    int sum = 0;
    for (const auto& name : _definitions->GetLocationDefinition(locationId).Levels)
        if (auto level = Find(name)) sum += level->TilesPermanentDigCount;
    return sum;
}

int LevelsModel::Rank(int dug, int total) {
    // A location with nothing to dig gets the top rank, which also avoids dividing by zero.
    if (total == 0) return 3;
    // Converted before dividing: 3 of 4 gives 0.75, where integer division would give 0. A share
    // equal to a limit already earns the higher rank, as the tests below use strict less-than.
    const float share = static_cast<float>(dug) / static_cast<float>(total);
    if (share < Constants::LEVEL_RATING_STAR_1) return 0;
    if (share < Constants::LEVEL_RATING_STAR_2) return 1;
    if (share < Constants::LEVEL_RATING_STAR_3) return 2;
    return 3;
}

int LevelsModel::GetLevelRankInLocation(int locationId) const {
    return Rank(GetDigTilesInLocation(locationId),
                _definitions->GetLocationDefinition(locationId).GetTotalTilesInAllLevels());
}

// Takes the count from the caller, so a rank can be worked out for a number other than the stored
// one.
int LevelsModel::GetLevelRankInLocationByTileCount(int locationId, int digTileCount) const {
    return Rank(digTileCount, _definitions->GetLocationDefinition(locationId).GetTotalTilesInAllLevels());
}

// Unlocked means that the location's first level has a model, so creating that model unlocks the
// location and removing it locks it again.
bool LevelsModel::IsLocationUnlocked(int locationId) const {
    return Find(_definitions->GetLocationDefinition(locationId).GetFirstLevelName()) != nullptr;
}

// Any listed level is enough here, so this can be true while IsLocationUnlocked is false.
bool LevelsModel::IsVisitedAnyLevelInLocation(int locationId) const {
    const auto& levels = _definitions->GetLocationDefinition(locationId).Levels;
    return std::any_of(levels.begin(), levels.end(), [&](const std::string& name) { return Find(name) != nullptr; });
}

}  // namespace Model::Levels
