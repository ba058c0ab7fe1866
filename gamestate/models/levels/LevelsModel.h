#pragma once
// Every level the player has visited, the level being played, where the player came from,
// and per map location the level played there last.
#include <memory>
#include <string>
#include <vector>

#include "gamestate/models/levels/ILevelDefinitions.h"
#include "gamestate/models/levels/IReadOnlyLevelsModel.h"
#include "gamestate/models/levels/LevelModel.h"
#include "gamestate/models/levels/LevelsModelEvents.h"
#include "gamestate/records/LevelsSession.h"

namespace Model::Levels {

class LevelsModel : public IReadOnlyLevelsModel {
public:
    // `definitions` must outlive the model.
    LevelsModel(const LevelsSession& levelsSession, const ILevelDefinitions& definitions);

    // ---- IReadOnlyLevelsModel
    int GetDigTilesInLocation(int locationId) const override;
    IReadOnlyLevelModel* GetCurrentLevel() const override { return CurrentLevel.get(); }
    IReadOnlyLevelModel* GetLevel(const std::string& levelName) const override;
    bool IsLocationUnlocked(int locationId) const override;
    int GetLevelRankInLocation(int locationId) const override;
    int GetLevelRankInLocationByTileCount(int locationId, int digTileCount) const override;
    int GetTakenChestsCount(int locationId) const override;
    int GetPermanentTilesDegCount(int locationId) const override;
    bool IsVisitedAnyLevelInLocation(int locationId) const override;

    std::shared_ptr<LevelsSession> Export() const;
    // The export without its level list (the save writes each level's file apart).
    std::shared_ptr<LevelsSession> ExportOverview() const;
    // In the order they are saved.
    const std::vector<std::shared_ptr<LevelModel>>& Levels() const { return _levels; }
    void StartLevel(const std::string& levelName);
    void SetLevelLocationPair(const std::string& levelName);
    // With createNew, a level never visited gets a new empty model.
    IReadOnlyLevelModel* GetLevel(const std::string& levelName, bool createNew);
    std::string GetLevelNameByLocation(int locationId) const;
    void RemoveLevelFromData(const std::string& levelName);
    void ClearCurrentLevel();

    std::string LastLevelId;
    std::string LastLevelEntranceId;
    std::string CurrentLevelName;
    std::string LastVisitedLevelName;
    std::vector<LevelLocationPair> LevelLocationPairs;
    LevelsModelEvents Events;
    // Shared so that a level reset while it is being played leaves the scene a live model.
    std::shared_ptr<LevelModel> CurrentLevel;

private:
    std::shared_ptr<LevelModel> Find(const std::string& levelName) const;
    std::shared_ptr<LevelModel> FindOrCreate(const std::string& levelName);
    static int Rank(int dug, int total);

    const ILevelDefinitions* _definitions;
    // In the order the levels were first stored; saved in that order.
    std::vector<std::shared_ptr<LevelModel>> _levels;
};

}  // namespace Model::Levels
