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
// closed in the current search (by a stamp made of the search's generation, so nothing
// needs clearing between searches) and the order in which it first entered the open list.
struct SearchScratch {
    struct Slot {
        std::uint32_t state = 0;  // 2 * generation: open; 2 * generation + 1: closed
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
        if (++generation >= 0x7fffffffu) {
            std::fill(slots.begin(), slots.end(), Slot{});
            generation = 1;
        }
    }
};

// A four-ary min-heap of keys: half the depth of a binary one, the four children side by
// side. The smallest child is chosen without branches, since which one it is cannot
// be predicted. The storage is kept between searches and lent to one search at a time as a
// local, so the loop keeps it in registers.
template <class Key>
class KeyHeap {
public:
    // `capacity` bounds the pushes of one search, so pushing never checks for room.
    explicit KeyHeap(std::size_t capacity) : _storage(std::move(Storage())) {
        if (_storage.size() < capacity) _storage.resize(capacity);
        _keys = _storage.data();
    }
    ~KeyHeap() { Storage() = std::move(_storage); }
    KeyHeap(const KeyHeap&) = delete;
    KeyHeap& operator=(const KeyHeap&) = delete;

    bool Empty() const { return _size == 0; }

    void Push(Key key) {
        Key* k = _keys;
        std::size_t hole = _size++;
        while (hole > 0) {
            const std::size_t parent = (hole - 1) / 4;
            if (!(key < k[parent])) break;
            k[hole] = k[parent];
            hole = parent;
        }
        k[hole] = key;
    }

    Key Pop() {
        Key* k = _keys;
        const Key top = k[0];
        const std::size_t n = --_size;
        const Key last = k[n];
        // Walk the hole down to a leaf along the smallest children, then settle the last key:
        // it came from the bottom, so it rarely climbs far, and the way down tests nothing
        // that could be mispredicted.
        std::size_t hole = 0;
        for (std::size_t first = 1; first + 3 < n; first = 4 * hole + 1) {
            const std::size_t a = first + static_cast<std::size_t>(k[first + 1] < k[first]);
            const std::size_t b = first + 2 + static_cast<std::size_t>(k[first + 3] < k[first + 2]);
            const std::size_t best = k[b] < k[a] ? b : a;
            k[hole] = k[best];
            hole = best;
        }
        if (const std::size_t first = 4 * hole + 1; first < n) {
            std::size_t best = first;
            for (std::size_t c = first + 1; c < n; ++c)
                if (k[c] < k[best]) best = c;
            k[hole] = k[best];
            hole = best;
        }
        while (hole > 0) {
            const std::size_t parent = (hole - 1) / 4;
            if (!(last < k[parent])) break;
            k[hole] = k[parent];
            hole = parent;
        }
        k[hole] = last;
        return top;
    }

private:
    static std::vector<Key>& Storage() {
        static thread_local std::vector<Key> storage;
        return storage;
    }
    std::vector<Key> _storage;
    Key* _keys;
    std::size_t _size = 0;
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
    const int w = grid.SizeX;
    const int h = grid.SizeY;
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    // Besides the start, each node is expanded once and pushes at most once per way out
    // (four steps, or a teleport's one exit).
    KeyHeap<Key> heap(4 * count + 1);
    scratch.Begin(count);
    const std::uint32_t openStamp = 2 * scratch.generation;
    const std::uint32_t closedStamp = openStamp + 1;
    SearchScratch::Slot* slots = scratch.slots.data();
    std::uint32_t* nodeOfOrder = scratch.nodeOfOrder.data();
    std::uint32_t nextOrder = 0;
    const int targetX = targetNode.X, targetY = targetNode.Y;
    const bool anyLadder = !grid._ladderConnections.empty();

    const auto startIndex = static_cast<std::uint32_t>(&startNode - tiles);
    startNode.GCost = 0;
    startNode.HCost = GetEstimateDistance(startNode, targetNode);
    startNode.FCost = startNode.HCost;
    startNode.Parent = nullptr;
    slots[startIndex].state = openStamp;
    slots[startIndex].entered = nextOrder;
    nodeOfOrder[nextOrder] = startIndex;
    heap.Push(makeKey(startNode.FCost, startNode.HCost, nextOrder++));

    // Only walkable tiles can be entered, so the unwalkable ones (even at the end of a
    // ladder) are dropped first; the node itself is never a candidate, being closed.
    // `estimate` is GetEstimateDistance(node, neighbour): 10 for a step to an adjacent tile;
    // (x, y) is where the neighbour lies.
    auto relax = [&](AStarNode& node, AStarNode& neighbour, std::size_t index, int x, int y, int estimate) {
        SearchScratch::Slot& slot = slots[index];
        const std::uint32_t state = slot.state;
        if (state == closedStamp) return;
        const int g = node.GCost + estimate + neighbour.Cost;
        const bool isOpen = state == openStamp;
        if (isOpen && g >= neighbour.GCost) return;
        const int dx = std::abs(x - targetX);
        const int dy = std::abs(y - targetY);
        const int hCost = 10 * std::abs(dx - dy) + 14 * std::min(dx, dy);
        neighbour.GCost = g;
        neighbour.HCost = hCost;
        neighbour.Parent = &node;
        neighbour.FCost = g + hCost;
        std::uint32_t entered = slot.entered;
        if (!isOpen) {
            entered = nextOrder++;
            slot.state = openStamp;
            slot.entered = entered;
            nodeOfOrder[entered] = static_cast<std::uint32_t>(index);
        }
        heap.Push(makeKey(g + hCost, hCost, entered));
    };
    auto step = [&](AStarNode& node, AStarNode& candidate, std::size_t index, int x, int y) {
        if (!candidate.IsWalkable) return;
        if (AStarHelper::IsTooHigh(node.Z, candidate.Z, maximumHeight, false) &&
            !(anyLadder && grid.HasLadder(node.Id, candidate.Id)))
            return;
        relax(node, candidate, index, x, y, 10);
    };

    const std::size_t stride = static_cast<std::size_t>(w);
    while (!heap.Empty()) {
        const std::uint32_t index = nodeOfOrder[makeKey.Order(heap.Pop())];
        SearchScratch::Slot& slot = slots[index];
        if (slot.state == closedStamp) continue;  // superseded by a cheaper entry of the same node
        slot.state = closedStamp;
        AStarNode& node = tiles[index];
        if (&node == &targetNode) return RetracePath(startNode, targetNode);

        if (node.IsTeleport) {
            // A teleport always jumps: its link target is its only neighbour.
            AStarNode* exit = grid.GetTeleportConnectionPair(node);
            if (exit != nullptr && exit->IsWalkable)
                relax(node, *exit, static_cast<std::size_t>(exit - tiles), exit->X, exit->Y, GetEstimateDistance(node, *exit));
            continue;
        }
        const int x = node.X, y = node.Y;
        AStarNode* at = &node;
        if (x > 0) step(node, at[-1], index - 1, x - 1, y);
        if (y > 0) step(node, *(at - stride), index - stride, x, y - 1);
        if (y + 1 < h) step(node, at[stride], index + stride, x, y + 1);
        if (x + 1 < w) step(node, at[1], index + 1, x + 1, y);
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
