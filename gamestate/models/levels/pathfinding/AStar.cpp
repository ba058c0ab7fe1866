#include "gamestate/models/levels/pathfinding/AStar.h"

#include "gamestate/models/levels/pathfinding/SortingNetworks.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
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
    std::uint32_t generation = 0;

    void Begin(std::size_t size) {
        if (slots.size() < size) slots.resize(size);
        if (++generation >= 0x7fffffffu) {
            std::fill(slots.begin(), slots.end(), Slot{});
            generation = 1;
        }
    }
};

// A four-ary min-heap of keys: half the depth of a binary one, the four children side by
// side. The smallest child is chosen without branches, since which one it is cannot
// be predicted. The storage is kept between searches and lent to one search at a time.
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

// The open lists take each entry as (FCost, HCost, entry order, node index) and hand back
// the node index of the best entry.

// The open list as the heap of keys: right for any costs. The key's entry order finds the node.
template <class MakeKey>
class HeapOpenList {
public:
    HeapOpenList(std::size_t capacity, std::size_t nodes, MakeKey makeKey)
        : _heap(capacity), _makeKey(makeKey) {
        static thread_local std::vector<std::uint32_t> nodeOfOrder;
        if (nodeOfOrder.size() < nodes) nodeOfOrder.resize(nodes);
        _nodeOfOrder = nodeOfOrder.data();
    }
    bool Push(int f, int h, std::uint32_t order, std::uint32_t index) {
        _nodeOfOrder[order] = index;
        _heap.Push(_makeKey(f, h, order));
        return true;
    }
    bool Pop(std::uint32_t& index) {
        if (_heap.Empty()) return false;
        index = _nodeOfOrder[_makeKey.Order(_heap.Pop())];
        return true;
    }

private:
    KeyHeap<typename MakeKey::Key> _heap;
    MakeKey _makeKey;
    std::uint32_t* _nodeOfOrder;  // node index by entry order, this search
};

// The open list as one bucket per FCost above the start's. With costs that are not negative
// the estimate never drops by more than a step costs, so a node never enters below the FCost
// being taken: the buckets are then taken in rising order, and only the current one needs
// sorting, by (HCost, entry order) packed in 32 bits above the node index. Most buckets hold a
// handful of entries, so this is far cheaper than keeping a heap in order. A push below the
// current FCost or past `limit` buckets is refused, and the search is run again on the heap.
class FCostBuckets {
public:
    FCostBuckets(std::size_t capacity, int orderBits, int baseF, std::size_t limit)
        : _storage(std::move(Storage())), _orderBits(orderBits), _base(baseF), _limit(limit) {
        if (_storage.pool.size() < capacity) _storage.pool.resize(capacity);
        if (_storage.current.size() < capacity + 16) _storage.current.resize(capacity + 16);
        if (_storage.count.size() < 256) Resize(256);
        Lend();
    }
    ~FCostBuckets() {
        // Buckets past the current one may still hold entries; empty them for the next search.
        if (_top > _bucket) {
            std::fill(_count + _bucket + 1, _count + _top + 1, 0u);
            std::fill(_head + _bucket + 1, _head + _top + 1, 0u);
            std::fill(_filled + (_bucket + 1) / 64, _filled + _top / 64 + 1, std::uint64_t{0});
        }
        Storage() = std::move(_storage);
    }
    FCostBuckets(const FCostBuckets&) = delete;
    FCostBuckets& operator=(const FCostBuckets&) = delete;

    bool Push(int f, int h, std::uint32_t order, std::uint32_t index) {
        const std::uint32_t key = (static_cast<std::uint32_t>(h) << _orderBits) | order;
        const std::uint64_t value = (std::uint64_t{key} << 32) | index;
        const std::int64_t at = static_cast<std::int64_t>(f) - _base;
        if (at <= static_cast<std::int64_t>(_bucket) || static_cast<std::size_t>(at) >= _buckets)
            return PushRarely(at, value);
        Add(static_cast<std::size_t>(at), value);
        return true;
    }

    bool Pop(std::uint32_t& index) {
        if (_taken == _size && !NextBucket()) return false;
        index = static_cast<std::uint32_t>(_current[_taken++]);
        return true;
    }

private:
    static constexpr std::size_t kInline = 8;  // entries a bucket holds in place; more go to the pool
    struct Entry {
        std::uint64_t value;
        std::uint32_t next;  // the bucket's next pooled entry + 1; 0 ends it
    };
    struct Store {
        std::vector<Entry> pool;
        std::vector<std::uint64_t> current;  // key above node index; room for padding
        std::vector<std::uint64_t> inlined;  // kInline per bucket
        std::vector<std::uint32_t> count;    // entries per bucket
        std::vector<std::uint32_t> head;     // per bucket: its last pooled entry + 1; 0 when none
        std::vector<std::uint64_t> filled;   // a bit per bucket that holds entries
    };
    static Store& Storage() {
        static thread_local Store storage;
        return storage;
    }

    void Resize(std::size_t buckets) {
        _storage.inlined.resize(buckets * kInline);
        _storage.count.resize(buckets, 0u);
        _storage.head.resize(buckets, 0u);
        _storage.filled.resize(buckets / 64 + 1, 0u);
    }
    void Lend() {
        _pool = _storage.pool.data();
        _current = _storage.current.data();
        _inlined = _storage.inlined.data();
        _count = _storage.count.data();
        _head = _storage.head.data();
        _filled = _storage.filled.data();
        _buckets = _storage.count.size();
    }

    void Add(std::size_t bucket, std::uint64_t value) {
        const std::uint32_t n = _count[bucket]++;
        _filled[bucket / 64] |= std::uint64_t{1} << (bucket % 64);
        if (n < kInline) {
            _inlined[bucket * kInline + n] = value;
        } else {
            _pool[_used] = {value, _head[bucket]};
            _head[bucket] = static_cast<std::uint32_t>(++_used);
        }
        _top = std::max(_top, bucket);
    }

    // Past the buckets in hand, into the current one, or below it.
    [[gnu::noinline]] bool PushRarely(std::int64_t at, std::uint64_t value) {
        if (at < static_cast<std::int64_t>(_bucket)) return false;
        if (at == static_cast<std::int64_t>(_bucket)) {
            // Into the sorted rest of the current bucket.
            std::size_t i = _size++;
            for (; i > _taken && _current[i - 1] > value; --i) _current[i] = _current[i - 1];
            _current[i] = value;
            return true;
        }
        const auto bucket = static_cast<std::size_t>(at);
        if (bucket >= _limit) return false;
        Resize(std::min(_limit, std::max(bucket + 1, 2 * _buckets)));
        Lend();
        Add(bucket, value);
        return true;
    }

    bool NextBucket() {
        // The next filled bucket by its bit: most lie a few buckets on, by a distance that
        // cannot be predicted, so they are not stepped through one by one.
        std::size_t bucket = _bucket + 1;
        if (bucket > _top) return false;
        std::size_t word = bucket / 64;
        std::uint64_t bits = _filled[word] & (~std::uint64_t{0} << (bucket % 64));
        const std::size_t lastWord = _top / 64;
        while (bits == 0) {
            if (++word > lastWord) return false;
            bits = _filled[word];
        }
        bucket = word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
        if (bucket > _top) return false;
        _filled[word] &= ~(std::uint64_t{1} << (bucket % 64));
        _bucket = bucket;
        std::uint64_t* keys = _current;
        const std::size_t n = _count[bucket];
        _count[bucket] = 0;
        // Keys are unique, so padding with the largest value (all ones) leaves them first. The
        // entries in place are copied as a whole, the slots past the bucket's end set to all
        // ones through a mask.
        constexpr std::uint64_t kPad = ~std::uint64_t{0};
        const std::uint64_t* inlined = _inlined + bucket * kInline;
        // Most buckets of a small level hold one to four entries: their sort is short.
        const std::size_t padded = n <= 4 ? 4 : kInline;
        for (std::size_t i = 0; i < padded; ++i)
            keys[i] = inlined[i] | (std::uint64_t{0} - static_cast<std::uint64_t>(i >= n));
        if (n <= 4) {
            if (n > 1) SortFour(keys);
        } else if (n <= kInline) {
            SortEight(keys);
        } else {
            std::size_t k = kInline;
            for (std::uint32_t e = _head[bucket]; e != 0; e = _pool[e - 1].next) keys[k++] = _pool[e - 1].value;
            _head[bucket] = 0;
            if (n <= 16) {
                for (std::size_t i = 0; i < 16; ++i) keys[n + i] = kPad;
                SortSixteen(keys);
            } else {
                std::sort(keys, keys + n);
            }
        }
        _size = n;
        _taken = 0;
        return true;
    }

    Store _storage;
    Entry* _pool;
    std::uint64_t* _current;
    std::uint64_t* _inlined;
    std::uint32_t* _count;
    std::uint32_t* _head;
    std::uint64_t* _filled;
    std::size_t _buckets;
    std::size_t _used = 0;
    std::size_t _size = 0;    // keys in the current bucket, rising
    std::size_t _taken = 0;   // of which already taken
    std::size_t _bucket = 0;  // the FCost being taken, above the start's
    std::size_t _top = 0;     // the highest bucket pushed to
    const int _orderBits;
    const std::int64_t _base;
    const std::size_t _limit;
};

// AStarHelper::IsTooHigh with holes not allowed, without a branch: a step is too high
// when the heights differ by at least the limit either way (never when they are equal).
// `limit` comes from StepLimit, which keeps equal heights passable by itself.
bool StepTooHigh(float from, float to, float limit) { return std::fabs(to - from) >= limit; }

// A limit of zero or less blocks every step that changes height and no other: as the least
// positive float it does the same, so the step test needs no separate test for equal heights.
// A NaN limit stays NaN and blocks nothing, as before.
float StepLimit(float maximumHeight) {
    constexpr float kLeast = std::numeric_limits<float>::denorm_min();
    return maximumHeight < kLeast ? kLeast : maximumHeight;
}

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
    // Counted first: one allocation, filled from its end.
    std::size_t length = 0;
    for (AStarNode* current = &endNode; current != &startNode && current != nullptr; current = current->Parent) ++length;
    NodePath path(length);
    for (AStarNode* current = &endNode; length > 0; current = current->Parent) path[--length] = current;
    return path;
}

template <class OpenList>
AStar::Outcome AStar::Search(AStarNode* tiles, AStarNode& startNode, AStarNode& targetNode, AStarGrid& grid,
                             float maximumHeight, OpenList& open, NodePath& path) {
    static thread_local SearchScratch scratch;
    const int w = grid.SizeX;
    const int h = grid.SizeY;
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    scratch.Begin(count);
    const std::uint32_t openStamp = 2 * scratch.generation;
    const std::uint32_t closedStamp = openStamp + 1;
    SearchScratch::Slot* slots = scratch.slots.data();
    std::uint32_t nextOrder = 0;
    const int targetX = targetNode.X, targetY = targetNode.Y;
    const bool anyLadder = !grid._ladderConnections.empty();
    const float stepLimit = StepLimit(maximumHeight);

    const auto startIndex = static_cast<std::uint32_t>(&startNode - tiles);
    startNode.GCost = 0;
    startNode.HCost = GetEstimateDistance(startNode, targetNode);
    startNode.FCost = startNode.HCost;
    startNode.Parent = nullptr;
    slots[startIndex].state = openStamp;
    slots[startIndex].entered = nextOrder;
    open.Push(startNode.FCost, startNode.HCost, nextOrder++, startIndex);  // the first entry is always taken

    // Enters `neighbour` from `node` at route cost g when that is new or cheaper. The caller
    // has checked that it may be entered.
    bool refused = false;  // the open list turned an entry down
    auto enter = [&](AStarNode& node, AStarNode& neighbour, SearchScratch::Slot& slot, std::size_t index,
                     int g) __attribute__((always_inline)) {
        const int dx = std::abs(neighbour.X - targetX);
        const int dy = std::abs(neighbour.Y - targetY);
        const int hCost = 10 * std::abs(dx - dy) + 14 * std::min(dx, dy);
        neighbour.GCost = g;
        neighbour.HCost = hCost;
        neighbour.Parent = &node;
        neighbour.FCost = g + hCost;
        std::uint32_t entered = slot.entered;
        if (slot.state != openStamp) {
            entered = nextOrder++;
            slot.state = openStamp;
            slot.entered = entered;
        }

        if (!open.Push(g + hCost, hCost, entered, static_cast<std::uint32_t>(index))) refused = true;
    };
    // Whether a step to an adjacent tile (estimate 10) at route cost g is taken. Only walkable
    // tiles can be entered, so the unwalkable ones (even at the end of a ladder) are dropped;
    // the node itself is never a candidate, being closed. On a grid of scattered obstacles
    // none of the tests can be predicted, so they are combined without branches.
    auto takes = [&](const AStarNode& node, const AStarNode& candidate, std::size_t index,
                     int g) __attribute__((always_inline)) {
        const std::uint32_t state = slots[index].state;
        bool passable = !StepTooHigh(node.Z, candidate.Z, stepLimit);
        if (anyLadder && !passable) passable = grid.HasLadder(node.Id, candidate.Id);
        return candidate.IsWalkable & passable & (state != closedStamp) &
               ((state != openStamp) | (g < candidate.GCost));
    };

    const std::size_t stride = static_cast<std::size_t>(w);
    std::uint32_t index;
    while (open.Pop(index)) {
        SearchScratch::Slot& slot = slots[index];
        if (slot.state == closedStamp) continue;  // superseded by a cheaper entry of the same node
        slot.state = closedStamp;
        AStarNode& node = tiles[index];
        if (&node == &targetNode) {
            path = RetracePath(startNode, targetNode);
            return Outcome::Found;
        }

        if (node.IsTeleport) {
            // A teleport always jumps: its link target is its only neighbour.
            AStarNode* exit = grid.GetTeleportConnectionPair(node);
            if (exit != nullptr && exit->IsWalkable) {
                const auto exitIndex = static_cast<std::size_t>(exit - tiles);
                SearchScratch::Slot& exitSlot = slots[exitIndex];
                const int g = node.GCost + GetEstimateDistance(node, *exit) + exit->Cost;
                if (exitSlot.state != closedStamp && (exitSlot.state != openStamp || g < exit->GCost))
                    enter(node, *exit, exitSlot, exitIndex, g);
            }
        } else {
            // All four steps are tested first, then the ones taken entered in neighbour order:
            // one loop over the taken ones mispredicts less than a branch per step.
            const int x = node.X, y = node.Y;
            const std::ptrdiff_t offsets[4] = {-1, -static_cast<std::ptrdiff_t>(stride),
                                               static_cast<std::ptrdiff_t>(stride), 1};
            const bool inside[4] = {x > 0, y > 0, y + 1 < h, x + 1 < w};
            int costs[4];
            unsigned taken = 0;
            for (unsigned d = 0; d < 4; ++d) {
                if (!inside[d]) continue;
                const std::size_t at = index + static_cast<std::size_t>(offsets[d]);
                costs[d] = node.GCost + 10 + tiles[at].Cost;
                taken |= static_cast<unsigned>(takes(node, tiles[at], at, costs[d])) << d;
            }
            for (; taken != 0; taken &= taken - 1) {
                const auto d = static_cast<unsigned>(std::countr_zero(taken));
                const std::size_t at = index + static_cast<std::size_t>(offsets[d]);
                enter(node, tiles[at], slots[at], at, costs[d]);
            }
        }
        if (refused) return Outcome::Refused;
    }
    return Outcome::None;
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
    // Besides the start, each node is expanded once and pushes at most once per way out
    // (four steps, or a teleport's one exit).
    const std::size_t capacity = 4 * count + 1;
    NodePath path;
    Outcome outcome;
    if (orderBits < 32 && largestEstimate < (std::uint64_t{1} << (32 - orderBits))) {
        {
            // Room for the routes over one-cost tiles; much dearer tiles may need the heap.
            const std::size_t limit = 16 * count + 16 * static_cast<std::size_t>(std::max(grid.SizeX, grid.SizeY)) + 64;
            FCostBuckets buckets(capacity, orderBits, GetEstimateDistance(startNode, targetNode), limit);
            outcome = Search(tiles, startNode, targetNode, grid, maximumHeight, buckets, path);
        }
        if (outcome == Outcome::Refused) {
            HeapOpenList<NarrowKey> heap(capacity, count, NarrowKey{orderBits});
            outcome = Search(tiles, startNode, targetNode, grid, maximumHeight, heap, path);
        }
    } else {
        HeapOpenList<WideKey> heap(capacity, count, WideKey{});
        outcome = Search(tiles, startNode, targetNode, grid, maximumHeight, heap, path);
    }
    if (outcome == Outcome::Found) return path;
    return std::nullopt;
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
