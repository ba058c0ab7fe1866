#pragma once
#include <string>

#include "gamestate/models/levels/IReadOnlyLevelModel.h"

namespace Model::Levels {

// All visited levels and the location questions of the map and the HUD. Location ids are
// ids of the game data's locations; an unknown one throws.
class IReadOnlyLevelsModel {
public:
    virtual ~IReadOnlyLevelsModel() = default;

    virtual int GetDigTilesInLocation(int locationId) const = 0;
    // nullptr outside a level.
    virtual IReadOnlyLevelModel* GetCurrentLevel() const = 0;
    // nullptr for a level never visited.
    virtual IReadOnlyLevelModel* GetLevel(const std::string& levelName) const = 0;
    virtual bool IsLocationUnlocked(int locationId) const = 0;
    // Star rank 0 to 3.
    virtual int GetLevelRankInLocation(int locationId) const = 0;
    virtual int GetLevelRankInLocationByTileCount(int locationId, int digTileCount) const = 0;
    virtual int GetTakenChestsCount(int locationId) const = 0;
    virtual int GetPermanentTilesDegCount(int locationId) const = 0;
    virtual bool IsVisitedAnyLevelInLocation(int locationId) const = 0;
};

}  // namespace Model::Levels
