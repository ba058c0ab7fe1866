/*
 * Compares the heights of two nodes in the direction of the step, so swapping the nodes can change
 * the answer.
 */
#include "level/pathfinding/AStarHelper.h"

namespace Pathfinding {

bool AStarHelper::IsNodeTooHeightFromOther(const IAStarNodeReadOnly& nodeA, const IAStarNodeReadOnly& nodeB,
                                           float maximumWalkableHeight, bool allowHoles) {
    const float a = nodeA.GetZ();
    const float b = nodeB.GetZ();
    if (b > a) return b - a >= maximumWalkableHeight;
    if (b < a) return !allowHoles && a - b >= maximumWalkableHeight;
    // Equal heights pass even when the limit is 0.
    return false;
}

}  // namespace Pathfinding
