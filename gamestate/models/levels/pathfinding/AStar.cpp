#include "gamestate/models/levels/pathfinding/AStar.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

namespace Pathfinding {

namespace {

// Per-search bookkeeping kept beside the grid, one slot per node: whether it is open or
// closed in the current search (by generation stamp, so nothing needs clearing between
// searches) and the order in which it first entered the open list.
struct SearchScratch {
    struct Slot {
        std::uint32_t open = 0;
        std::uint32_t closed = 0;
        std::uint32_t entered = 0;
    };
    std::vector<Slot> slots;
    std::vector<std::uint32_t> nodeOfOrder;  // node index by entry order, this search
    std::uint32_t generation = 0;

    void Begin(std::size_t size) {
        if (slots.size() < size) {
            slots.resize(size);
            nodeOfOrder.resize(size);
        }
        if (++generation == 0) {
            std::fill(slots.begin(), slots.end(), Slot{});
            generation = 1;
        }
    }
};

// The open list as a heap of integer keys holding (FCost, HCost, entry order) from the most
// to the least significant bits: the same choice as scanning a plain list for the lowest
// FCost, then the lowest HCost, then the earliest entered. Keys never tie (the entry order
// is unique), so the heap's own order cannot show; the entry order also finds the node.
// 64 bits fit grids whose estimates and node counts share 32 bits; larger ones take 128.
struct NarrowKey {
    using Key = std::uint64_t;
    int orderBits;
    Key operator()(int f, int h, std::uint32_t order) const {
        return (Key{static_cast<std::uint32_t>(f) ^ 0x80000000u} << 32) |
               (Key{static_cast<std::uint32_t>(h)} << orderBits) | order;
    }
    std::uint32_t Order(Key key) const { return static_cast<std::uint32_t>(key) & ((std::uint32_t{1} << orderBits) - 1); }
};
struct WideKey {
    using Key = unsigned __int128;
    Key operator()(int f, int h, std::uint32_t order) const {
        return (Key{static_cast<std::uint32_t>(f) ^ 0x80000000u} << 64) | (Key{static_cast<std::uint32_t>(h)} << 32) |
               order;
    }
    std::uint32_t Order(Key key) const { return static_cast<std::uint32_t>(key); }
};

// A binary min-heap of keys. The smaller child is chosen without a branch, since which one
// it is cannot be predicted; the storage is kept between searches and lent to one search at
// a time as a local, so the loop keeps it in registers.
template <class Key>
class KeyHeap {
public:
    KeyHeap() : _keys(std::move(Storage())) { _keys.clear(); }
    ~KeyHeap() { Storage() = std::move(_keys); }
    KeyHeap(const KeyHeap&) = delete;
    KeyHeap& operator=(const KeyHeap&) = delete;

    bool Empty() const { return _keys.empty(); }

    void Push(Key key) {
        std::size_t hole = _keys.size();
        _keys.push_back(key);
        Key* k = _keys.data();
        while (hole > 0) {
            const std::size_t parent = (hole - 1) / 2;
            if (!(key < k[parent])) break;
            k[hole] = k[parent];
            hole = parent;
        }
        k[hole] = key;
    }

    Key Pop() {
        Key* k = _keys.data();
        const Key top = k[0];
        const std::size_t n = _keys.size() - 1;
        const Key last = k[n];
        // Walk the hole down to a leaf along the smaller children, then settle the last key.
        std::size_t hole = 0;
        for (std::size_t child = 1; child < n; child = 2 * hole + 1) {
            child += static_cast<std::size_t>(child + 1 < n && k[child + 1] < k[child]);
            k[hole] = k[child];
            hole = child;
        }
        while (hole > 0) {
            const std::size_t parent = (hole - 1) / 2;
            if (!(last < k[parent])) break;
            k[hole] = k[parent];
            hole = parent;
        }
        k[hole] = last;
        _keys.pop_back();
        return top;
    }

private:
    static std::vector<Key>& Storage() {
        static thread_local std::vector<Key> storage;
        return storage;
    }
    std::vector<Key> _keys;
};

std::size_t IndexIn(const AStarGrid& grid, const AStarNode& node) {
    if (grid.GetNode(node.X, node.Y) != &node) throw std::invalid_argument("AStar: node does not belong to the grid");
    return static_cast<std::size_t>(node.X) + static_cast<std::size_t>(node.Y) * static_cast<std::size_t>(grid.SizeX);
}

}  // namespace

int AStar::GetEstimateDistance(const AStarNode& first, const AStarNode& second) {
    const int dx = std::abs(first.X - second.X);
    const int dy = std::abs(first.Y - second.Y);
    return 10 * std::abs(dx - dy) + 14 * std::min(dx, dy);
}

NodePath AStar::RetracePath(AStarNode& startNode, AStarNode& endNode) {
    NodePath path;
    for (AStarNode* current = &endNode; current != &startNode && current != nullptr; current = current->Parent)
        path.push_back(current);
    std::reverse(path.begin(), path.end());
    return path;
}

template <class MakeKey>
std::optional<NodePath> AStar::Search(AStarNode* tiles, AStarNode& startNode, AStarNode& targetNode,
                                      AStarGrid& grid, float maximumHeight, MakeKey makeKey) {
    using Key = typename MakeKey::Key;
    static thread_local SearchScratch scratch;
    KeyHeap<Key> heap;
    const int w = grid.SizeX;
    const int h = grid.SizeY;
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    scratch.Begin(count);
    const std::uint32_t gen = scratch.generation;
    SearchScratch::Slot* slots = scratch.slots.data();
    std::uint32_t* nodeOfOrder = scratch.nodeOfOrder.data();
    std::uint32_t nextOrder = 0;

    const auto startIndex = static_cast<std::uint32_t>(&startNode - tiles);
    startNode.GCost = 0;
    startNode.HCost = GetEstimateDistance(startNode, targetNode);
    startNode.FCost = startNode.HCost;
    startNode.Parent = nullptr;
    slots[startIndex].open = gen;
    slots[startIndex].entered = nextOrder;
    nodeOfOrder[nextOrder] = startIndex;
    heap.Push(makeKey(startNode.FCost, startNode.HCost, nextOrder++));

    // Only walkable tiles can be entered, so the unwalkable ones (even at the end of a
    // ladder) are dropped first; the node itself is never a candidate, being closed.
    // `estimate` is GetEstimateDistance(node, neighbour): 10 for a step to an adjacent tile.
    auto relax = [&](AStarNode& node, AStarNode& neighbour, int estimate) {
        SearchScratch::Slot& slot = slots[&neighbour - tiles];
        if (slot.closed == gen) return;
        const int g = node.GCost + estimate + neighbour.Cost;
        const bool isOpen = slot.open == gen;
        if (isOpen && g >= neighbour.GCost) return;
        neighbour.GCost = g;
        neighbour.HCost = GetEstimateDistance(neighbour, targetNode);
        neighbour.Parent = &node;
        neighbour.FCost = neighbour.GCost + neighbour.HCost;
        if (!isOpen) {
            slot.open = gen;
            slot.entered = nextOrder;
            nodeOfOrder[nextOrder++] = static_cast<std::uint32_t>(&neighbour - tiles);
        }
        heap.Push(makeKey(neighbour.FCost, neighbour.HCost, slot.entered));
    };
    auto step = [&](AStarNode& node, int x, int y) {
        AStarNode& candidate = tiles[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(w)];
        if (!candidate.IsWalkable) return;
        if (AStarHelper::IsTooHigh(node.Z, candidate.Z, maximumHeight, false) && !grid.HasLadder(node.Id, candidate.Id))
            return;
        relax(node, candidate, 10);
    };

    while (!heap.Empty()) {
        const std::uint32_t index = nodeOfOrder[makeKey.Order(heap.Pop())];
        SearchScratch::Slot& slot = slots[index];
        if (slot.closed == gen) continue;  // superseded by a cheaper entry of the same node
        slot.open = 0;
        slot.closed = gen;
        AStarNode& node = tiles[index];
        if (&node == &targetNode) return RetracePath(startNode, targetNode);

        if (node.IsTeleport) {
            // A teleport always jumps: its link target is its only neighbour.
            AStarNode* exit = grid.GetTeleportConnectionPair(node);
            if (exit != nullptr && exit->IsWalkable) relax(node, *exit, GetEstimateDistance(node, *exit));
            continue;
        }
        const int x = node.X, y = node.Y;
        if (x > 0) step(node, x - 1, y);
        if (y > 0) step(node, x, y - 1);
        if (y + 1 < h) step(node, x, y + 1);
        if (x + 1 < w) step(node, x + 1, y);
    }
    return std::nullopt;
}

std::optional<NodePath> AStar::GetPathNodes(AStarNode& startNode, AStarNode& targetNode, AStarGrid& grid,
                                            float maximumHeight) {
    IndexIn(grid, startNode);
    IndexIn(grid, targetNode);
    AStarNode* tiles = grid._tiles.data();
    const std::size_t count = grid._tiles.size();
    // Entry orders stay below the node count; estimates below 14 per tile of the longer side.
    const int orderBits = std::bit_width(count);
    const auto largestEstimate = static_cast<std::uint64_t>(14) * static_cast<std::uint64_t>(std::max(grid.SizeX, grid.SizeY));
    if (orderBits < 32 && largestEstimate < (std::uint64_t{1} << (32 - orderBits)))
        return Search(tiles, startNode, targetNode, grid, maximumHeight, NarrowKey{orderBits});
    return Search(tiles, startNode, targetNode, grid, maximumHeight, WideKey{});
}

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
    for (AStarNode* candidate : around)
        if (auto path = GetPathNodes(startNode, *candidate, grid, maximumHeight)) return path;
    return std::nullopt;
}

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

ReadOnlyPath AStar::GetPathAround(int x, int y, int offset, bool isHorizontal, int characterOffset,
                                  const AStarGrid& grid, float maximumHeight, bool allowHoles) {
    ReadOnlyPath path;
    const AStarNode* origin = grid.GetNode(x, y);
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
    if (offset == characterOffset && !path.empty()) path.pop_back();
    return path;
}

ReadOnlyPath AStar::GetPossibleStraightPathAround(int x, int y, bool isHorizontal, int characterOffset,
                                                  const AStarGrid& grid, float maximumHeight) {
    ReadOnlyPath path = GetPathAround(x, y, -1, isHorizontal, characterOffset, grid, maximumHeight, false);
    ReadOnlyPath forward = GetPathAround(x, y, 1, isHorizontal, characterOffset, grid, maximumHeight, false);
    path.insert(path.end(), forward.begin(), forward.end());
    return path;
}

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
