#pragma once
#include "gamestate/models/levels/pathfinding/IAStarNodeReadOnly.h"

namespace Pathfinding {

class AStarHelper {
public:
    // Whether stepping from a to b crosses a step of at least the limit. A step of exactly
    // the limit is too high; a drop counts only when holes are not allowed.
    static bool IsNodeTooHeightFromOther(const IAStarNodeReadOnly& nodeA, const IAStarNodeReadOnly& nodeB,
                                         float maximumWalkableHeight, bool allowHoles) {
        return IsTooHigh(nodeA.GetZ(), nodeB.GetZ(), maximumWalkableHeight, allowHoles);
    }
    // The same test on the two heights, for the search's inner loop.
    static bool IsTooHigh(float a, float b, float maximumWalkableHeight, bool allowHoles) {
        if (b > a) return b - a >= maximumWalkableHeight;
        if (b < a) return !allowHoles && a - b >= maximumWalkableHeight;
        return false;
    }
};

}  // namespace Pathfinding
