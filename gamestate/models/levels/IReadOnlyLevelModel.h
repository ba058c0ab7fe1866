#pragma once
#include <optional>
#include <string>
#include <vector>

#include "gamestate/models/levels/pathfinding/AStar.h"

namespace Model::Levels {

// One visited level as the game reads it. Path queries use the grid's scratch fields, so
// they are not const.
class IReadOnlyLevelModel {
public:
    virtual ~IReadOnlyLevelModel() = default;

    // None: no way there. Empty: nothing to walk (no grid yet, or already beside the target).
    virtual std::optional<Pathfinding::ReadOnlyPath> FindPath(int startX, int startY, int targetX, int targetY,
                                                              float maximumHeight, bool canGoNearBy) = 0;
    virtual const Pathfinding::IAStarNodeReadOnly* GetNode(int x, int y) const = 0;
    // nullptr until the level scene has sized the model.
    virtual Pathfinding::AStarGrid* GetAStarGrid() = 0;
    virtual float GetHeightByTileId(int tileId) const = 0;
    virtual int GetLevelWidth() const = 0;
    virtual int GetLevelHeight() const = 0;
    virtual const std::string& GetLevelName() const = 0;
    virtual int GetChestsDigCount() const = 0;
    virtual int GetTilesDigCount() const = 0;
    virtual int GetTilesPermanentDigCount() const = 0;
    virtual bool GetIsSessionFromLoad() const = 0;
    virtual double GetLootMaterialAmount(int materialId) const = 0;
};

}  // namespace Model::Levels
