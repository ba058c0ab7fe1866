#pragma once
#include <optional>
#include <vector>

#include "gamestate/records/RecordEnums.h"
#include "gamestate/models/levels/pathfinding/AStarGrid.h"
#include "gamestate/models/levels/pathfinding/AStarNode.h"

namespace Pathfinding {

using NodePath = std::vector<AStarNode*>;
using ReadOnlyPath = std::vector<const IAStarNodeReadOnly*>;

// The level's route finding. Every result refers to the grid's own nodes. An empty
// optional means "no route"; an empty list means "already there".
class AStar {
public:
    // A walkable target is searched directly; for an unwalkable one, the route ends on the
    // nearest reachable tile beside it (nearest to the start, as the crow flies).
    static std::optional<NodePath> FindPath(AStarNode& startNode, AStarNode& targetNode, AStarGrid& grid,
                                            float maximumHeight);
    static std::optional<NodePath> GetPathNodes(AStarNode& startNode, AStarNode& targetNode, AStarGrid& grid,
                                                float maximumHeight);
    // Start excluded, end included.
    static NodePath RetracePath(AStarNode& startNode, AStarNode& endNode);
    static int GetEstimateDistance(const AStarNode& first, const AStarNode& second);

    // The tiles after `from` up to and including `to` along one row or column.
    static std::optional<ReadOnlyPath> GetStraightPath(int fromX, int fromY, int toX, int toY, bool isHorizontal,
                                                       const AStarGrid& grid, bool ignoreWalkability);
    // The free run from (x, y) in one direction (offset -1 or +1), each tile compared in
    // height with (x, y). The side the character stands on ends one tile short.
    static ReadOnlyPath GetPathAround(int x, int y, int offset, bool isHorizontal, int characterOffset,
                                      const AStarGrid& grid, float maximumHeight, bool allowHoles);
    static ReadOnlyPath GetPossibleStraightPathAround(int x, int y, bool isHorizontal, int characterOffset,
                                                      const AStarGrid& grid, float maximumHeight);
    // The run of a beam leaving (x, y) towards a side: over any drop, up to the first tile
    // at least the limit above the start. An unknown side gives nothing.
    static ReadOnlyPath GetPossibleStraightPathToSideLaserBeam(int x, int y, int characterOffset,
                                                               RotationSide rotationSide, const AStarGrid& grid,
                                                               float maximumHeight);

private:
    enum class Outcome { Found, None, Refused };  // Refused: the open list cannot take this search
    template <class OpenList>
    static Outcome Search(AStarNode* tiles, AStarNode& startNode, AStarNode& targetNode, AStarGrid& grid,
                          float maximumHeight, OpenList& open, NodePath& path);
};

}  // namespace Pathfinding
