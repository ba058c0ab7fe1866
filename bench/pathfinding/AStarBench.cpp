// Route finding on obstacle grids of three sizes, next to a plain breadth-first search over
// the same grids and queries: the ratio of the two rates is the price of the cost model
// and the tie order.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "gamestate/models/levels/pathfinding/AStar.h"

namespace {

using Pathfinding::AStar;
using Pathfinding::AStarGrid;
using Pathfinding::AStarNode;

struct Scenario {
    std::unique_ptr<AStarGrid> grid;
    std::vector<std::pair<int, int>> queries;  // start id, target id; every one reachable
};

// Breadth-first search over walkable tiles in the search's neighbour order; returns the
// route length (start excluded) or -1.
int BreadthFirst(const AStarGrid& grid, int startId, int targetId, std::vector<int>& parent) {
    const int w = grid.SizeX, h = grid.SizeY;
    parent.assign(static_cast<std::size_t>(w * h), -2);
    std::deque<int> queue{startId};
    parent[static_cast<std::size_t>(startId)] = -1;
    while (!queue.empty()) {
        const int id = queue.front();
        queue.pop_front();
        if (id == targetId) {
            int length = 0;
            for (int at = id; at != startId; at = parent[static_cast<std::size_t>(at)]) ++length;
            return length;
        }
        const int x = id % w, y = id / w;
        const int next[4][2] = {{x - 1, y}, {x, y - 1}, {x, y + 1}, {x + 1, y}};
        for (const auto& n : next) {
            const AStarNode* node = grid.GetNode(n[0], n[1]);
            if (node == nullptr || !node->IsWalkable || parent[static_cast<std::size_t>(node->Id)] != -2) continue;
            parent[static_cast<std::size_t>(node->Id)] = id;
            queue.push_back(node->Id);
        }
    }
    return -1;
}

// The same search as plain as it gets: walkable flags in a byte array, the queue in a
// vector, parents in an int array cleared per query.
int PlainArrayBreadthFirst(const std::vector<std::uint8_t>& walkable, int w, int h, int startId, int targetId,
                           std::vector<int>& parent, std::vector<int>& queue) {
    parent.assign(walkable.size(), -2);
    queue.clear();
    queue.push_back(startId);
    parent[static_cast<std::size_t>(startId)] = -1;
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int id = queue[head];
        if (id == targetId) {
            int length = 0;
            for (int at = id; at != startId; at = parent[static_cast<std::size_t>(at)]) ++length;
            return length;
        }
        const int x = id % w, y = id / w;
        auto visit = [&](int next) {
            const auto n = static_cast<std::size_t>(next);
            if (!walkable[n] || parent[n] != -2) return;
            parent[n] = id;
            queue.push_back(next);
        };
        if (x > 0) visit(id - 1);
        if (y > 0) visit(id - w);
        if (y < h - 1) visit(id + w);
        if (x < w - 1) visit(id + 1);
    }
    return -1;
}

Scenario MakeScenario(int size) {
    std::mt19937 rng(static_cast<unsigned>(size) * 7919u);
    std::vector<AStarNode> nodes;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) nodes.emplace_back(x + y * size, x, y, 0.0f, rng() % 100 >= 25, 1);
    Scenario s;
    s.grid = std::make_unique<AStarGrid>(size, size, std::move(nodes));
    std::vector<int> parent;
    while (s.queries.size() < 32) {
        const int a = static_cast<int>(rng() % static_cast<unsigned>(size * size));
        const int b = static_cast<int>(rng() % static_cast<unsigned>(size * size));
        auto* na = s.grid->GetNode(a % size, a / size);
        auto* nb = s.grid->GetNode(b % size, b / size);
        if (!na->IsWalkable || !nb->IsWalkable) continue;
        // Keep queries that cross a good part of the grid.
        if (BreadthFirst(*s.grid, a, b, parent) < size / 2) continue;
        s.queries.emplace_back(a, b);
    }
    return s;
}

Scenario& ScenarioFor(int size) {
    static std::map<int, Scenario> made;
    auto it = made.find(size);
    if (it == made.end()) it = made.emplace(size, MakeScenario(size)).first;
    return it->second;
}

void BM_AStarFindPath(benchmark::State& state) {
    Scenario& s = ScenarioFor(static_cast<int>(state.range(0)));
    AStarGrid& grid = *s.grid;
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& q = s.queries[i++ % s.queries.size()];
        auto path = AStar::FindPath(*grid.GetNode(q.first % grid.SizeX, q.first / grid.SizeX),
                                    *grid.GetNode(q.second % grid.SizeX, q.second / grid.SizeX), grid, 1.0f);
        benchmark::DoNotOptimize(path);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_BreadthFirstSearch(benchmark::State& state) {
    Scenario& s = ScenarioFor(static_cast<int>(state.range(0)));
    std::vector<int> parent;
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& q = s.queries[i++ % s.queries.size()];
        benchmark::DoNotOptimize(BreadthFirst(*s.grid, q.first, q.second, parent));
    }
    state.SetItemsProcessed(state.iterations());
}

// The searches run the same query one after the other in every iteration, so a busy machine
// slows them alike. Reported time is A*; "ratio" is A* / plain-array BFS (target at most 1),
// per side from the demo levels' 8 to 128.
void BM_AStarVsPlainArrayBreadthFirst(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Scenario& s = ScenarioFor(static_cast<int>(state.range(0)));
    AStarGrid& grid = *s.grid;
    std::vector<std::uint8_t> walkable;
    for (int id = 0; id < grid.SizeX * grid.SizeY; ++id)
        walkable.push_back(grid.GetNode(id % grid.SizeX, id / grid.SizeX)->IsWalkable ? 1 : 0);
    std::vector<int> parent, queue;
    std::vector<int> gridParent;
    Clock::duration astar{}, bfs{}, gridBfs{};
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& q = s.queries[i++ % s.queries.size()];
        auto t0 = Clock::now();
        auto path = AStar::FindPath(*grid.GetNode(q.first % grid.SizeX, q.first / grid.SizeX),
                                    *grid.GetNode(q.second % grid.SizeX, q.second / grid.SizeX), grid, 1.0f);
        benchmark::DoNotOptimize(path);
        auto t1 = Clock::now();
        benchmark::DoNotOptimize(
            PlainArrayBreadthFirst(walkable, grid.SizeX, grid.SizeY, q.first, q.second, parent, queue));
        auto t2 = Clock::now();
        benchmark::DoNotOptimize(BreadthFirst(grid, q.first, q.second, gridParent));
        auto t3 = Clock::now();
        astar += t1 - t0;
        bfs += t2 - t1;
        gridBfs += t3 - t2;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const double a = std::chrono::duration<double, std::micro>(astar).count() / static_cast<double>(state.iterations());
    const double b = std::chrono::duration<double, std::micro>(bfs).count() / static_cast<double>(state.iterations());
    state.counters["astar_us"] = a;
    state.counters["bfs_us"] = b;
    const double g = std::chrono::duration<double, std::micro>(gridBfs).count() / static_cast<double>(state.iterations());
    state.counters["ratio"] = b > 0 ? a / b : 0.0;
    state.counters["target"] = 1.0;
    // Beside it, the breadth-first search that asks the grid for its nodes, as the game would.
    state.counters["grid_bfs_us"] = g;
    state.counters["ratio_grid_bfs"] = g > 0 ? a / g : 0.0;
}

}  // namespace

BENCHMARK(BM_AStarVsPlainArrayBreadthFirst)->Arg(8)->Arg(16)->Arg(32)->Arg(64)->Arg(128)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AStarFindPath)->Arg(32)->Arg(64)->Arg(128);
BENCHMARK(BM_BreadthFirstSearch)->Arg(32)->Arg(64)->Arg(128);
