#pragma once
#include "level/pathfinding/IAStarNodeReadOnly.h"

namespace Pathfinding {

class AStarHelper {
public:
    // Whether stepping from a to b crosses a step of at least the limit. A step of exactly
    // the limit is too high; a drop counts only when holes are not allowed.
    static bool IsNodeTooHeightFromOther(const IAStarNodeReadOnly& nodeA, const IAStarNodeReadOnly& nodeB,
                                         float maximumWalkableHeight, bool allowHoles);
};

}  // namespace Pathfinding
