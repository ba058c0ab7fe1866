/*
 * Searches a tile grid for walking paths and also collects straight runs of cells. FindPath is the
 * entry for a walk: it calls GetPathNodes directly for a walkable target, or for the target's
 * neighbours when the target is blocked. GetPathNodes writes costs and parents into the grid's own
 * nodes, so a grid can take only one search at a time, and RetracePath then follows the parents
 * back. The straight-line methods only read the grid. Returned paths point into the grid, leave
 * out the starting cell and must not outlive the grid.
 */
#include "level/pathfinding/AStar.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <queue>
#include <stdexcept>

namespace Pathfinding {

namespace {

// Per-search bookkeeping kept beside the grid: whether a node is open or closed in the
// current search (by generation stamp, so nothing needs clearing between searches) and
// the order in which it first entered the open list.
struct SearchScratch {
    // A node is open or closed when its stamp equals the current generation; any other value, 0
    // included, means it is not.
    std::vector<std::uint32_t> open;
    std::vector<std::uint32_t> closed;
    // May hold values from earlier searches, so it is read only for nodes stamped open in this
    // one.
    std::vector<std::uint32_t> entered;
    std::uint32_t generation = 0;

    // Starts a new search by raising the generation, which makes all older stamps stale at once.
    // The arrays only grow, so grids of different sizes can share them.
    void Begin(std::size_t size) {
        if (open.size() < size) {
            open.resize(size, 0);
            closed.resize(size, 0);
            entered.resize(size, 0);
        }
        // After 2^32 - 1 the counter wraps to 0, the value that means "never". Old stamps could
        // then match again, so they are wiped and counting restarts at 1.
        if (++generation == 0) {
            std::fill(open.begin(), open.end(), 0);
            std::fill(closed.begin(), closed.end(), 0);
            generation = 1;
        }
    }
};

// The open list as a heap on (FCost, HCost, entry order): the same choice as scanning a
// plain list for the lowest FCost, then the lowest HCost, then the earliest entered.
struct OpenEntry {
    int f;
    int h;
    std::uint32_t order;
    std::size_t index;
    // Entries (f 40, h 10) and (f 40, h 20) tie on f, and the first is taken because it is nearer
    // the target by estimate.
    bool operator>(const OpenEntry& o) const {
        if (f != o.f) return f > o.f;
        if (h != o.h) return h > o.h;
        return order > o.order;
    }
};

// The row-by-row index of a node, e.g. X 3, Y 2 in a grid 10 wide gives 23. Comparing addresses
// rejects a node of another grid, whose index could fall outside the scratch arrays.
std::size_t IndexIn(const AStarGrid& grid, const AStarNode& node) {
    if (grid.GetNode(node.X, node.Y) != &node) throw std::invalid_argument("AStar: node does not belong to the grid");
    return static_cast<std::size_t>(node.X) + static_cast<std::size_t>(node.Y) * static_cast<std::size_t>(grid.SizeX);
}

}  // namespace

// Counts 14 for a diagonal step and 10 for a straight one, with no square root. For dx 5 and dy 2
// that is 10 * 3 + 14 * 2 = 58.
int AStar::GetEstimateDistance(const AStarNode& first, const AStarNode& second) {
    const int dx = std::abs(first.X - second.X);
    const int dy = std::abs(first.Y - second.Y);
    return 10 * std::abs(dx - dy) + 14 * std::min(dx, dy);
}

// Collects from the end back to the start, then reverses. The end is included and the start is
// not, so equal nodes give an empty path.
NodePath AStar::RetracePath(AStarNode& startNode, AStarNode& endNode) {
    NodePath path;
    for (AStarNode* current = &endNode; current != &startNode && current != nullptr; current = current->Parent)
        path.push_back(current);
    std::reverse(path.begin(), path.end());
    return path;
}

// Runs A* and returns null when the open list runs dry. The start's own walkability is not tested,
// so an actor on a blocked tile can still walk off it.
std::optional<NodePath> AStar::GetPathNodes(AStarNode& startNode, AStarNode& targetNode, AStarGrid& grid,
                                            float maximumHeight) {
    static thread_local SearchScratch scratch;
    const std::size_t startIndex = IndexIn(grid, startNode);
    IndexIn(grid, targetNode);
    scratch.Begin(static_cast<std::size_t>(grid.SizeX) * static_cast<std::size_t>(grid.SizeY));
    const std::uint32_t gen = scratch.generation;

    std::priority_queue<OpenEntry, std::vector<OpenEntry>, std::greater<OpenEntry>> openList;
    std::uint32_t nextOrder = 0;

    // Nodes keep the costs of earlier searches, so the start is reset by hand; other nodes are
    // overwritten when they first open.
    startNode.GCost = 0;
    startNode.HCost = GetEstimateDistance(startNode, targetNode);
    startNode.FCost = startNode.HCost;
    startNode.Parent = nullptr;
    scratch.open[startIndex] = gen;
    scratch.entered[startIndex] = nextOrder;
    openList.push({startNode.FCost, startNode.HCost, nextOrder++, startIndex});

    while (!openList.empty()) {
        const OpenEntry top = openList.top();
        openList.pop();
        // A node improved while open sits in the heap more than once. The cheapest entry comes out
        // first and closes it, and the later ones are dropped here.
        if (scratch.closed[top.index] == gen) continue;
        AStarNode& node = *grid.GetNode(static_cast<int>(top.index % static_cast<std::size_t>(grid.SizeX)),
                                        static_cast<int>(top.index / static_cast<std::size_t>(grid.SizeX)));
        if (top.f != node.FCost) continue;  // superseded by a cheaper entry of the same node
        scratch.open[top.index] = 0;
        scratch.closed[top.index] = gen;

        // Tested when the target is taken out, not when it is first reached, so a cheaper way
        // found in between still counts.
        if (&node == &targetNode) return RetracePath(startNode, targetNode);

        grid.ForEachNeighbour(node, maximumHeight, true, [&](AStarNode& neighbour) {
            const std::size_t index = static_cast<std::size_t>(neighbour.X) +
                                      static_cast<std::size_t>(neighbour.Y) * static_cast<std::size_t>(grid.SizeX);
            if (!neighbour.IsWalkable || scratch.closed[index] == gen) return;
            // The tile's own Cost is paid on entering it: a straight step onto a tile of Cost 5
            // adds 10 + 5 = 15.
            const int g = node.GCost + GetEstimateDistance(node, neighbour) + neighbour.Cost;
            const bool isOpen = scratch.open[index] == gen;
            // An equally cheap way does not replace the parent, so the first one found stays.
            if (isOpen && g >= neighbour.GCost) return;
            neighbour.GCost = g;
            neighbour.HCost = GetEstimateDistance(neighbour, targetNode);
            neighbour.Parent = &node;
            neighbour.FCost = neighbour.GCost + neighbour.HCost;
            if (!isOpen) {
                scratch.open[index] = gen;
                scratch.entered[index] = nextOrder++;
            }
            // The heap cannot change an entry in place, so an improved node is pushed again, with
            // its first entry order to keep ties as in a plain list.
            openList.push({neighbour.FCost, neighbour.HCost, scratch.entered[index], index});
        });
    }
    return std::nullopt;
}

// For a blocked target, walks to one of its neighbours instead. An empty path means the start is
// already beside it, while null means no neighbour can be reached.
std::optional<NodePath> AStar::FindPath(AStarNode& startNode, AStarNode& targetNode, AStarGrid& grid,
                                        float maximumHeight) {
    if (targetNode.IsWalkable) return GetPathNodes(startNode, targetNode, grid, maximumHeight);

    NodePath around = grid.GetNeighboursNodes(targetNode, maximumHeight, true);
    if (std::find(around.begin(), around.end(), &startNode) != around.end()) return NodePath{};

    auto distance = [&](const AStarNode* n) {
        const float dx = static_cast<float>(startNode.X) - static_cast<float>(n->X);
        const float dy = static_cast<float>(startNode.Y) - static_cast<float>(n->Y);
        return std::sqrt(dx * dx + dy * dy);
    };
    // Equal distances keep the neighbour order.
    std::stable_sort(around.begin(), around.end(),
                     [&](const AStarNode* a, const AStarNode* b) { return distance(a) < distance(b); });
    // Nearest by straight line goes first and the first reachable one wins, even if a later one
    // has a shorter walk.
    for (AStarNode* candidate : around)
        if (auto path = GetPathNodes(startNode, *candidate, grid, maximumHeight)) return path;
    return std::nullopt;
}

// Going from (2,5) to (5,5) horizontally gives (3,5), (4,5), (5,5). Equal end points or points off
// the line give null; heights are not checked.
std::optional<ReadOnlyPath> AStar::GetStraightPath(int fromX, int fromY, int toX, int toY, bool isHorizontal,
                                                   const AStarGrid& grid, bool ignoreWalkability) {
    const bool sameLine = isHorizontal ? (fromY == toY && fromX != toX) : (fromX == toX && fromY != toY);
    if (!sameLine) return std::nullopt;
    const int stepX = isHorizontal ? (toX > fromX ? 1 : -1) : 0;
    const int stepY = isHorizontal ? 0 : (toY > fromY ? 1 : -1);
    ReadOnlyPath path;
    int x = fromX, y = fromY;
    do {
        x += stepX;
        y += stepY;
        const AStarNode* node = grid.GetNode(x, y);
        // A line that leaves the grid cannot be followed, whatever the walkability rule.
        if (node == nullptr) return std::nullopt;
        if (!node->IsWalkable && !ignoreWalkability) return std::nullopt;
        path.push_back(node);
    } while (x != toX || y != toY);
    return path;
}

// Gathers cells in one direction until the grid ends, a cell is blocked or the height rule fails.
// Height is measured from the origin, not from the cell before: with limit 1 and heights 0, 0.5,
// 1, the last cell stops the run.
ReadOnlyPath AStar::GetPathAround(int x, int y, int offset, bool isHorizontal, int characterOffset,
                                  const AStarGrid& grid, float maximumHeight, bool allowHoles) {
    ReadOnlyPath path;
    const AStarNode* origin = grid.GetNode(x, y);
    // An offset of 0 would never leave the origin, so the loop below might not end.
    if (origin == nullptr || (offset != -1 && offset != 1)) return path;
    const int stepX = isHorizontal ? offset : 0;
    const int stepY = isHorizontal ? 0 : offset;
    for (int cx = x + stepX, cy = y + stepY;; cx += stepX, cy += stepY) {
        const AStarNode* node = grid.GetNode(cx, cy);
        if (node == nullptr || !node->IsWalkable ||
            AStarHelper::IsNodeTooHeightFromOther(*origin, *node, maximumHeight, allowHoles))
            break;
        path.push_back(node);
    }
    // The side that matches characterOffset gives up its farthest cell; an offset of 0 trims
    // neither side.
    if (offset == characterOffset && !path.empty()) path.pop_back();
    return path;
}

// Each side is listed from near to far, backward first: around x = 5 the order can be 4, 3, 6, 7,
// not one continuous line.
ReadOnlyPath AStar::GetPossibleStraightPathAround(int x, int y, bool isHorizontal, int characterOffset,
                                                  const AStarGrid& grid, float maximumHeight) {
    ReadOnlyPath path = GetPathAround(x, y, -1, isHorizontal, characterOffset, grid, maximumHeight, false);
    ReadOnlyPath forward = GetPathAround(x, y, 1, isHorizontal, characterOffset, grid, maximumHeight, false);
    path.insert(path.end(), forward.begin(), forward.end());
    return path;
}

// FRONT and BACK run along +y and -y, RIGHT and LEFT along +x and -x. Holes are allowed, so a drop
// does not end the beam, but a high enough rise does.
ReadOnlyPath AStar::GetPossibleStraightPathToSideLaserBeam(int x, int y, int characterOffset,
                                                           RotationSide rotationSide, const AStarGrid& grid,
                                                           float maximumHeight) {
    switch (rotationSide) {
        case RotationSide::FRONT:
            return GetPathAround(x, y, 1, false, characterOffset, grid, maximumHeight, true);
        case RotationSide::RIGHT:
            return GetPathAround(x, y, 1, true, characterOffset, grid, maximumHeight, true);
        case RotationSide::BACK:
            return GetPathAround(x, y, -1, false, characterOffset, grid, maximumHeight, true);
        case RotationSide::LEFT:
            return GetPathAround(x, y, -1, true, characterOffset, grid, maximumHeight, true);
    }
    return {};
}

}  // namespace Pathfinding
