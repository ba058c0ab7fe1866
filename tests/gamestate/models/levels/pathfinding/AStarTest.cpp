/*
 * Tests the grid search from single routes up to whole random grids. The small tests draw a grid
 * from text rows, run a search through Find or a direct AStar call, and compare the tiles and the
 * GCost of the last node with values worked out by hand. The random tests run the same query
 * through AStar and through a slow list-based search in the reference namespace, which must agree
 * down to the order of ties. Both searches write their costs and parents into the grid's own
 * nodes, so a route is a list of pointers that is valid only while its grid lives. The remaining
 * tests cover the sorting networks, straight lines and the runs around a tile.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <optional>
#include <random>

#include "gamestate/models/levels/pathfinding/AStar.h"
#include "gamestate/models/levels/pathfinding/SortingNetworks.h"
#include "tests/gamestate/models/levels/pathfinding/GridBuilder.h"

namespace {
namespace AStarTests {

using namespace Pathfinding;
using PathfindingTest::FlatGrid;
using PathfindingTest::MakeGrid;
using PathfindingTest::Tile;
using PathfindingTest::Tiles;

// The default step limit. A height change equal to the limit is already too high, so with
// whole-number heights a walk stays on one level unless a ladder helps.
constexpr float kWalk = 1.0f;

// Dereferences both nodes unchecked, so from and to must lie inside the grid; GetNode gives null
// outside it. No value means no route, while an empty path means there is nothing to walk.
std::optional<NodePath> Find(AStarGrid& grid, Tile from, Tile to, float limit = kWalk) {
    return AStar::FindPath(*grid.GetNode(from.first, from.second), *grid.GetNode(to.first, to.second), grid, limit);
}

// ---------------------------------------------------------------------------------------
// Routes on small grids

struct RouteCase {
    // Also becomes part of the gtest name, so it must be unique in the suite and made of letters,
    // digits or underscores.
    const char* name;
    // One string per y, one character per x: '#' is blocked, a digit is the tile's height and '.'
    // is free ground at height zero.
    std::vector<std::string> rows;
    Tile from;
    Tile to;
    bool found;
    // Tiles entered, so the start is not counted.
    int steps;
    int cost;                        // GCost of the last node of the route
    std::vector<Tile> exactRoute;    // checked when not empty
};

// Found by gtest through argument-dependent lookup; failures then show the case name instead of
// the raw bytes of the struct.
void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

class RouteTest : public testing::TestWithParam<RouteCase> {};

TEST_P(RouteTest, FindsTheCheapestRouteInTieOrder) {
    const RouteCase& c = GetParam();
    auto grid = MakeGrid(c.rows);
    auto path = Find(*grid, c.from, c.to);
    ASSERT_EQ(path.has_value(), c.found);
    // Everything below dereferences the path, which holds no value for a case without a route.
    if (!c.found) return;
    EXPECT_EQ(static_cast<int>(path->size()), c.steps);
    // StartIsTarget gives a route with no tiles, and back() on it would be undefined.
    if (!path->empty()) {
        EXPECT_EQ(Tiles(*path).back(), c.to);
        EXPECT_EQ(path->back()->GCost, c.cost);
    }
    if (!c.exactRoute.empty()) {
        EXPECT_EQ(Tiles(*path), c.exactRoute);
    }
    // Consecutive tiles of a walk are adjacent.
    Tile previous = c.from;
    // Holds because these grids have no teleports; a jump would break the distance of one.
    for (const Tile& t : Tiles(*path)) {
        EXPECT_EQ(std::abs(t.first - previous.first) + std::abs(t.second - previous.second), 1);
        previous = t;
    }
}

// Each step costs 10 plus the entered tile's cost of 1, so five steps make 55 and the eight
// through the gap make 88. AroundAStep goes down a row because the rise of 1 equals the limit;
// UpAStairOfSteps fails on its first step for the same reason. Exact routes are given where
// several routes could cost the same and the tie order has to be pinned.
INSTANTIATE_TEST_SUITE_P(
    Grids, RouteTest,
    testing::Values(
        RouteCase{"FlatDiagonalish", {".....", ".....", ".....", ".....", "....."}, {0, 0}, {3, 2}, true, 5, 55,
                  {{1, 0}, {1, 1}, {2, 1}, {2, 2}, {3, 2}}},
        RouteCase{"FlatStraight", {"....."}, {0, 0}, {4, 0}, true, 4, 44, {{1, 0}, {2, 0}, {3, 0}, {4, 0}}},
        RouteCase{"FlatBackwards", {".....", "....."}, {4, 1}, {0, 1}, true, 4, 44, {}},
        RouteCase{"ThroughTheGap", {".....", "###.#", "....."}, {0, 0}, {0, 2}, true, 8, 88,
                  {{1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {2, 2}, {1, 2}, {0, 2}}},
        RouteCase{"WalledOff", {"...", "###", "..."}, {0, 0}, {0, 2}, false, 0, 0, {}},
        RouteCase{"StartIsTarget", {"...", "..."}, {1, 1}, {1, 1}, true, 0, 0, {}},
        RouteCase{"HeightStepTooHigh", {".1.", "###"}, {0, 0}, {2, 0}, false, 0, 0, {}},
        RouteCase{"AroundAStep", {".1.", "..."}, {0, 0}, {2, 0}, true, 4, 44,
                  {{0, 1}, {1, 1}, {2, 1}, {2, 0}}},
        RouteCase{"UpAStairOfSteps", {"0123"}, {0, 0}, {3, 0}, false, 0, 0, {}}),
    [](const testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

// The shorter axis is covered diagonally at 14 and the rest straight at 10. From (0,0) to (3,2)
// that is two diagonals and one straight step, 28 + 10 = 38. The walk itself has no diagonal
// steps, so for tiles of cost 0 or more the estimate does not exceed the true cost of walking.
TEST(AStarTest, EstimateIsTenPerStraightAndFourteenPerDiagonalStep) {
    auto grid = FlatGrid(8, 8);
    EXPECT_EQ(AStar::GetEstimateDistance(*grid->GetNode(0, 0), *grid->GetNode(3, 2)), 38);
    EXPECT_EQ(AStar::GetEstimateDistance(*grid->GetNode(5, 1), *grid->GetNode(0, 1)), 50);
    EXPECT_EQ(AStar::GetEstimateDistance(*grid->GetNode(2, 2), *grid->GetNode(4, 4)), 28);
    EXPECT_EQ(AStar::GetEstimateDistance(*grid->GetNode(2, 2), *grid->GetNode(2, 2)), 0);
}

// ---------------------------------------------------------------------------------------
// Height steps

struct StepCase {
    float fromZ;
    float toZ;
    float limit;
    // Lets a drop through, such as 1 to 0 at limit 1, but a rise of the limit stays too high.
    bool allowHoles;
    bool tooHigh;
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.fromZ << " -> " << c.toZ << " limit " << c.limit << (c.allowHoles ? " holes" : "");
}

class HeightStepTest : public testing::TestWithParam<StepCase> {};

TEST_P(HeightStepTest, StepOfTheLimitIsTooHigh) {
    const StepCase& c = GetParam();
    auto grid = FlatGrid(2, 1);
    // Ids run along the rows, x + y * width, so in this 2x1 grid ids 0 and 1 are the tiles (0,0)
    // and (1,0).
    grid->ChangeHeightNodeById(0, c.fromZ);
    grid->ChangeHeightNodeById(1, c.toZ);
    EXPECT_EQ(AStarHelper::IsNodeTooHeightFromOther(*grid->GetNode(0, 0), *grid->GetNode(1, 0), c.limit, c.allowHoles),
              c.tooHigh);
    // FindPath takes no flag for holes, so the comparison makes sense only for the cases without
    // them.
    if (!c.allowHoles) {
        // The walk agrees with the test.
        EXPECT_EQ(Find(*grid, {0, 0}, {1, 0}, c.limit).has_value(), !c.tooHigh);
    }
}

// The cases sit on both sides of the limit, for rises and for drops. The last one shows that a
// level step passes even at limit 0, where the difference of 0 equals the limit and a plain
// comparison would refuse it.
INSTANTIATE_TEST_SUITE_P(Steps, HeightStepTest,
                         testing::Values(StepCase{0.0f, 0.99f, 1.0f, false, false},
                                         StepCase{0.0f, 1.0f, 1.0f, false, true},
                                         StepCase{2.0f, 3.0f, 1.0f, false, true},
                                         StepCase{1.0f, 0.0f, 1.0f, false, true},
                                         StepCase{1.0f, 0.01f, 1.0f, false, false},
                                         StepCase{1.0f, 0.0f, 1.0f, true, false},
                                         StepCase{0.0f, 1.0f, 1.0f, true, true},
                                         StepCase{0.0f, 0.15f, 0.15f, false, true},
                                         StepCase{0.0f, 0.14f, 0.15f, false, false},
                                         StepCase{3.0f, 3.0f, 0.0f, false, false}));

// ---------------------------------------------------------------------------------------
// Neighbours, ladders and teleports

TEST(AStarGridTest, NeighboursComeLeftDownCentreUpRight) {
    auto grid = FlatGrid(3, 3);
    AStarNode& centre = *grid->GetNode(1, 1);
    // Ordered by x first, then by y. The flag adds the tile itself, in its sorted place in the
    // middle. The search opens nodes in this order, so changing it changes which of several equal
    // routes is found.
    EXPECT_EQ(Tiles(grid->GetNeighboursNodes(centre, kWalk, true)),
              (std::vector<Tile>{{0, 1}, {1, 0}, {1, 1}, {1, 2}, {2, 1}}));
    EXPECT_EQ(Tiles(grid->GetNeighboursNodes(centre, kWalk, false)),
              (std::vector<Tile>{{0, 1}, {1, 0}, {1, 2}, {2, 1}}));
    // At a corner the sides beyond the edge are left out, not returned as null.
    EXPECT_EQ(Tiles(grid->GetNeighboursNodes(*grid->GetNode(0, 0), kWalk, false)), (std::vector<Tile>{{0, 1}, {1, 0}}));
}

TEST(AStarGridTest, BlockedAndTooHighTilesAreNoNeighboursUnlessALadderLeadsThere) {
    auto grid = MakeGrid({".#.", "...", ".3."});  // (1,0) blocked, (1,2) three high
    AStarNode& centre = *grid->GetNode(1, 1);
    EXPECT_EQ(Tiles(grid->GetNeighboursNodes(centre, kWalk, false)), (std::vector<Tile>{{0, 1}, {2, 1}}));

    // Links are pairs of ids, from and to; here from (1,1), id 4, to (1,2), id 7.
    grid->RegisterLaddersConnections({{centre.Id, grid->GetNode(1, 2)->Id}});
    EXPECT_EQ(Tiles(grid->GetNeighboursNodes(centre, kWalk, false)), (std::vector<Tile>{{0, 1}, {1, 2}, {2, 1}}));
    // A ladder counts only for a step that is too high, and even onto a blocked tile.
    grid->GetNode(1, 2)->IsWalkable = false;
    EXPECT_EQ(Tiles(grid->GetNeighboursNodes(centre, kWalk, false)), (std::vector<Tile>{{0, 1}, {1, 2}, {2, 1}}));
    // Adds to the links already there, as (1,2) is still reached. The new link does nothing
    // because (1,0) is level with the centre: the step is not too high, so the blocked tile is
    // judged as an ordinary one.
    grid->RegisterLaddersConnections({{centre.Id, grid->GetNode(1, 0)->Id}});
    EXPECT_EQ(Tiles(grid->GetNeighboursNodes(centre, kWalk, false)), (std::vector<Tile>{{0, 1}, {1, 2}, {2, 1}}));
}

TEST(AStarTest, LadderLinkWorksInItsDirectionOnly) {
    auto grid = MakeGrid({".2"});
    EXPECT_FALSE(Find(*grid, {0, 0}, {1, 0}).has_value());
    // Covers the climb from 0 to 2. The way down is a step of two as well and needs a link of its
    // own, registered further below.
    grid->RegisterLaddersConnections({{0, 1}});
    auto up = Find(*grid, {0, 0}, {1, 0});
    ASSERT_TRUE(up.has_value());
    EXPECT_EQ(Tiles(*up), (std::vector<Tile>{{1, 0}}));
    EXPECT_FALSE(Find(*grid, {1, 0}, {0, 0}).has_value());
    grid->RegisterLaddersConnections({{1, 0}});
    EXPECT_TRUE(Find(*grid, {1, 0}, {0, 0}).has_value());
}

TEST(AStarTest, TeleportOnTheOnlyRouteIsTakenAndCostsItsJump) {
    auto grid = MakeGrid({".#.", ".#.", ".#."});
    EXPECT_FALSE(Find(*grid, {0, 0}, {2, 2}).has_value());

    // The pair names entry and exit. The entry (0,2) becomes the teleport and knows its partner;
    // asking the exit (2,0) for one gives null.
    grid->RegisterTeleportsConnections({{grid->GetNode(0, 2)->Id, grid->GetNode(2, 0)->Id}});
    EXPECT_TRUE(grid->GetNode(0, 2)->IsTeleport);
    EXPECT_EQ(grid->GetTeleportConnectionPair(*grid->GetNode(0, 2)), grid->GetNode(2, 0));
    EXPECT_EQ(grid->GetTeleportConnectionPair(*grid->GetNode(2, 0)), nullptr);
    // A teleport's only neighbour is its exit.
    EXPECT_EQ(Tiles(grid->GetNeighboursNodes(*grid->GetNode(0, 2), kWalk, true)), (std::vector<Tile>{{2, 0}}));

    auto path = Find(*grid, {0, 0}, {2, 2});
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(Tiles(*path), (std::vector<Tile>{{0, 1}, {0, 2}, {2, 0}, {2, 1}, {2, 2}}));
    // The jump is priced like a step: the estimate between the two ends, two diagonals or 28, plus
    // the exit tile's cost of 1.
    EXPECT_EQ(path->back()->GCost, 11 + 11 + (28 + 1) + 11 + 11);
    // One way only.
    EXPECT_FALSE(Find(*grid, {2, 2}, {0, 0}).has_value());
}

TEST(AStarTest, TeleportIsTakenOnlyWhenCheaperThanWalking) {
    // Cheaper: a U-shaped walk of ten steps against one step, a jump and one step.
    auto u = MakeGrid({".....", "####.", "....."});
    // The walk round the wall would cost 10 * 11 = 110. The route over the teleport costs 43, its
    // jump of two straight tiles being 20 + 1.
    u->RegisterTeleportsConnections({{u->GetNode(1, 0)->Id, u->GetNode(1, 2)->Id}});
    auto shortcut = Find(*u, {0, 0}, {0, 2});
    ASSERT_TRUE(shortcut.has_value());
    EXPECT_EQ(Tiles(*shortcut), (std::vector<Tile>{{1, 0}, {1, 2}, {0, 2}}));
    EXPECT_EQ(shortcut->back()->GCost, 11 + 21 + 11);

    // Dearer: the teleport sits beside the straight walk and is left alone.
    auto wide = FlatGrid(10, 2);
    // Using it would cost two steps to (1,1), a jump of 7 * 10 + 1 = 71 and two steps from (8,1)
    // to (9,0): 22 + 71 + 22 = 115 against 99 for nine plain steps.
    wide->RegisterTeleportsConnections({{wide->GetNode(1, 1)->Id, wide->GetNode(8, 1)->Id}});
    auto walk = Find(*wide, {0, 0}, {9, 0});
    ASSERT_TRUE(walk.has_value());
    ASSERT_EQ(walk->size(), 9u);
    for (const Tile& t : Tiles(*walk)) EXPECT_EQ(t.second, 0);
    EXPECT_EQ(walk->back()->GCost, 99);
}

// ---------------------------------------------------------------------------------------
// Unwalkable targets

TEST(AStarTest, UnwalkableTargetEndsOnTheNearestReachableNeighbour) {
    // A blocked target is replaced by its neighbours, tried from the nearest to the start
    // outwards. From (0,2) that is (1,2), one step away.
    auto grid = MakeGrid({".....", ".....", "..#..", ".....", "....."});
    auto fromLeft = Find(*grid, {0, 2}, {2, 2});
    ASSERT_TRUE(fromLeft.has_value());
    EXPECT_EQ(Tiles(*fromLeft), (std::vector<Tile>{{1, 2}}));

    // (1,2) and (2,1) are equally far from (0,0): the neighbour order decides.
    auto fromCorner = Find(*grid, {0, 0}, {2, 2});
    ASSERT_TRUE(fromCorner.has_value());
    EXPECT_EQ(Tiles(*fromCorner).back(), (Tile{1, 2}));
    EXPECT_EQ(fromCorner->size(), 3u);
}

TEST(AStarTest, UnwalkableTargetBesideTheStartGivesAnEmptyRoute) {
    auto grid = MakeGrid({"...", ".#.", "..."});
    // The start is itself a neighbour of the blocked target, so the result has a value but no
    // tiles. Callers must tell this apart from no route.
    auto path = Find(*grid, {1, 0}, {1, 1});
    ASSERT_TRUE(path.has_value());
    EXPECT_TRUE(path->empty());
}

TEST(AStarTest, UnwalkableTargetBesideTheStartButAStepAwayIsNotBeside) {
    // The start is one high: seen from the target it is no neighbour, so the route goes
    // to a neighbour of the target instead.
    auto grid = MakeGrid({"...", ".#.", ".1."});
    // Without this link the start could not be left at all, since each step down from height 1
    // equals the limit. The ladder leads to (0,2), from where (0,1) beside the target is one level
    // step.
    grid->RegisterLaddersConnections({{grid->GetNode(1, 2)->Id, grid->GetNode(0, 2)->Id}});
    auto path = Find(*grid, {1, 2}, {1, 1});
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(Tiles(*path), (std::vector<Tile>{{0, 2}, {0, 1}}));
}

TEST(AStarTest, UnreachableNearestNeighbourFallsBackToTheNextOne) {
    // (2,2) is beside the target (3,2) and nearest to the start, but walled in.
    auto grid = MakeGrid({".......", "..#....", ".#.##..", "..#....", "......."});
    // The distance is a straight line that ignores walls, so (2,2) at 2 is tried first and fails.
    // Next come (3,1) and (3,3), equally far at the root of 10, and the neighbour order puts (3,1)
    // ahead.
    auto path = Find(*grid, {0, 2}, {3, 2});
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(Tiles(*path).back(), (Tile{3, 1}));
}

TEST(AStarTest, UnwalkableTargetWithNoReachableNeighbourGivesNoRoute) {
    // The target's free neighbours (3,1), (4,0) and (4,2) all lie behind the closed column x = 2,
    // so each attempt fails and the result holds no value.
    auto grid = MakeGrid({"..#..", "..#.#", "..#.."});
    EXPECT_FALSE(Find(*grid, {0, 0}, {4, 1}).has_value());
}

// ---------------------------------------------------------------------------------------
// Paths are the grid's nodes, and searches leave no trace

TEST(AStarTest, PathRefersToTheLiveNodes) {
    auto grid = FlatGrid(4, 1);
    auto path = Find(*grid, {0, 0}, {3, 0});
    ASSERT_TRUE(path.has_value());
    // The start is not in the path, so index 1 is the second tile entered, (2,0), with id 2.
    EXPECT_EQ((*path)[1], grid->GetNode(2, 0));
    grid->ChangeHeightNodeById(2, 4.5f);
    // One flag per node, indexed by id; the third blocks id 2. The path found earlier shows the
    // change because it holds pointers, not copies, and it is not corrected by itself.
    grid->UpdateWalkableData({true, true, false, true});
    EXPECT_FLOAT_EQ((*path)[1]->GetZ(), 4.5f);
    EXPECT_FALSE((*path)[1]->GetIsWalkable());
    // The next search sees the change.
    EXPECT_FALSE(Find(*grid, {0, 0}, {3, 0}).has_value());
}

TEST(AStarTest, RetraceExcludesTheStartAndIncludesTheEnd) {
    auto grid = FlatGrid(3, 1);
    AStarNode& a = *grid->GetNode(0, 0);
    AStarNode& b = *grid->GetNode(1, 0);
    AStarNode& c = *grid->GetNode(2, 0);
    // The parent links are set by hand, as a search would leave them, so the retrace is tested
    // alone.
    b.Parent = &a;
    c.Parent = &b;
    EXPECT_EQ(AStar::RetracePath(a, c), (NodePath{&b, &c}));
    // The walk back stops at the start before looking at its parent; c still points to b here, yet
    // the route is empty.
    EXPECT_TRUE(AStar::RetracePath(c, c).empty());
}

TEST(AStarTest, NodesOfAnotherGridAreRefused) {
    auto one = FlatGrid(2, 2);
    auto other = FlatGrid(2, 2);
    // Both grids have the same size and ids, so the refusal has to rest on the node's identity
    // rather than on its coordinates.
    EXPECT_THROW(AStar::FindPath(*one->GetNode(0, 0), *other->GetNode(1, 1), *one, kWalk), std::invalid_argument);
}

TEST(AStarGridTest, RefusesANodeCountThatDoesNotFitTheSize) {
    std::vector<AStarNode> nodes;
    nodes.emplace_back(0, 0, 0, 0.0f, true, 1);
    // A 2x2 grid needs four nodes and gets one.
    EXPECT_THROW(AStarGrid(2, 2, std::move(nodes)), std::invalid_argument);
}

TEST(AStarGridTest, OutsideTheGridThereIsNoNode) {
    auto grid = FlatGrid(3, 2);
    EXPECT_EQ(grid->GetNode(-1, 0), nullptr);
    EXPECT_EQ(grid->GetNode(0, -1), nullptr);
    EXPECT_EQ(grid->GetNode(3, 0), nullptr);
    EXPECT_EQ(grid->GetNode(0, 2), nullptr);
    // The last tile of the 3x2 grid: 2 + 1 * 3 = 5. That makes 6 the first id past the end in the
    // calls below.
    EXPECT_EQ(grid->GetNode(2, 1)->Id, 5);
    grid->ChangeHeightNodeById(6, 9.0f);  // ignored
    grid->ChangeHeightNodeById(-1, 9.0f);
    EXPECT_EQ(grid->GetNode(2, 1)->Z, 0.0f);
}

// A plain transcription of the search with a list for the open set, scanned for the best
// node, and a list for the closed set. The real search must pick exactly the same routes.
namespace reference {

// Compares addresses, so it asks for this very node and not for one with equal coordinates.
bool Contains(const std::vector<AStarNode*>& list, const AStarNode* node) {
    return std::find(list.begin(), list.end(), node) != list.end();
}

// Takes the open node with the lowest FCost, then the lowest HCost, then the one opened first,
// until the target is taken or nothing is left open. A closed node is not opened again, even if a
// cheaper way to it turns up later. It writes into the grid's nodes and does not clean up.
std::optional<NodePath> PathNodes(AStarNode& start, AStarNode& target, AStarGrid& grid, float limit) {
    std::vector<AStarNode*> open{&start};
    std::vector<AStarNode*> closed;
    // The one field that needs a reset. Costs left by an earlier search do no harm, because a node
    // that is not open gets all its fields overwritten before they are compared. The start's old
    // FCost does not matter either, as it is alone in the list when it is taken.
    start.GCost = 0;
    while (!open.empty()) {
        std::size_t best = 0;
        for (std::size_t i = 1; i < open.size(); ++i) {
            const AStarNode* n = open[i];
            const AStarNode* b = open[best];
            // Strictly less, so among nodes equal in both costs the one earliest in the list wins.
            if (n->FCost < b->FCost || (n->FCost == b->FCost && n->HCost < b->HCost)) best = i;
        }
        AStarNode* node = open[best];
        // Erasing in place keeps the rest in the order they were opened, which settles full ties.
        // Moving the last node into the gap would be quicker but could pick other routes.
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(best));
        closed.push_back(node);
        // Tested when the node is taken, not when it is first opened, because a cheaper way to it
        // may still be found while it is open.
        if (node == &target) return AStar::RetracePath(start, target);
        for (AStarNode* nb : grid.GetNeighboursNodes(*node, limit, true)) {
            // The walkable test is still needed here: the grid also returns blocked tiles that a
            // ladder leads to, and the node itself when it is blocked. Otherwise the node itself
            // falls out as closed.
            if (!nb->IsWalkable || Contains(closed, nb)) continue;
            // A level step onto an ordinary tile adds 10 + 1. For a teleport the same formula
            // prices the jump by its distance.
            const int g = node->GCost + AStar::GetEstimateDistance(*node, *nb) + nb->Cost;
            const bool isOpen = Contains(open, nb);
            if (g < nb->GCost || !isOpen) {
                nb->GCost = g;
                nb->HCost = AStar::GetEstimateDistance(*nb, target);
                nb->Parent = node;
                nb->FCost = nb->GCost + nb->HCost;
                // A node already open keeps its place in the list when its cost improves; adding
                // it again would both duplicate it and change the tie order.
                if (!isOpen) open.push_back(nb);
            }
        }
    }
    return std::nullopt;
}

std::optional<NodePath> FindPath(AStarNode& start, AStarNode& target, AStarGrid& grid, float limit) {
    if (target.IsWalkable) return PathNodes(start, target, grid, limit);
    // Seen from the target, so height steps are tested outwards from it. The flag includes the
    // target itself: a start on its own blocked target therefore gives an empty route, and an
    // attempt to reach the target as a goal fails because it is not walkable.
    NodePath around = grid.GetNeighboursNodes(target, limit, true);
    if (Contains(around, &start)) return NodePath{};
    auto distance = [&](const AStarNode* n) {
        const float dx = static_cast<float>(start.X - n->X);
        const float dy = static_cast<float>(start.Y - n->Y);
        return std::sqrt(dx * dx + dy * dy);
    };
    // Stable, so neighbours at equal distance keep the grid's order; a plain sort could end on a
    // different tile.
    std::stable_sort(around.begin(), around.end(),
                     [&](const AStarNode* a, const AStarNode* b) { return distance(a) < distance(b); });
    // Runs a full search for each neighbour until one succeeds. The nearest one that can be
    // reached wins, even if the route to a later one would be cheaper.
    for (AStarNode* n : around)
        if (auto p = PathNodes(start, *n, grid, limit)) return p;
    return std::nullopt;
}

}  // namespace reference

TEST(AStarTest, MatchesAPlainListSearchOnRandomGrids) {
    // The fixed seed makes a failing round and query come up again on the next run.
    std::mt19937 rng(20240611);
    for (int round = 0; round < 30; ++round) {
        const int w = 6 + static_cast<int>(rng() % 10);
        const int h = 6 + static_cast<int>(rng() % 10);
        auto grid = FlatGrid(w, h);
        std::vector<bool> walkable(static_cast<std::size_t>(w * h));
        for (int id = 0; id < w * h; ++id) {
            walkable[static_cast<std::size_t>(id)] = rng() % 100 >= 22;
            // Heights from 0 to 2 in steps of 0.5. At limit 1 a single half step passes and a
            // difference of 1 does not; at limit 0.15 only level steps do.
            grid->ChangeHeightNodeById(id, static_cast<float>(rng() % 5) * 0.5f);
        }
        grid->UpdateWalkableData(walkable);
        for (int i = 0; i < 3; ++i) {
            const int a = static_cast<int>(rng() % static_cast<unsigned>(w * h));
            const int b = static_cast<int>(rng() % static_cast<unsigned>(w * h));
            grid->RegisterLaddersConnections({{a, b}, {b, a}});
            // Two of the three turns add a teleport, at random ends that may be blocked, cut off
            // or the same tile.
            if (i < 2) grid->RegisterTeleportsConnections({{static_cast<int>(rng() % static_cast<unsigned>(w * h)),
                                                             static_cast<int>(rng() % static_cast<unsigned>(w * h))}});
        }
        for (int query = 0; query < 25; ++query) {
            AStarNode& s = *grid->GetNode(static_cast<int>(rng() % static_cast<unsigned>(w)),
                                          static_cast<int>(rng() % static_cast<unsigned>(h)));
            AStarNode& t = *grid->GetNode(static_cast<int>(rng() % static_cast<unsigned>(w)),
                                          static_cast<int>(rng() % static_cast<unsigned>(h)));
            const float limit = query % 3 == 0 ? 0.15f : 1.0f;
            // The two searches share the nodes and run one after the other without a reset, so
            // this also shows that leftovers from one do not disturb the next.
            auto fast = AStar::FindPath(s, t, *grid, limit);
            auto slow = reference::FindPath(s, t, *grid, limit);
            ASSERT_EQ(fast.has_value(), slow.has_value()) << "round " << round << " query " << query;
            if (fast) {
                ASSERT_EQ(Tiles(*fast), Tiles(*slow)) << "round " << round << " query " << query;
            }
        }
    }
}

// What a search leaves in the nodes, the start's own estimate aside (the plain search never sets
// it). Two searches that take the same nodes in the same order leave the same values.
struct SearchFields {
    // GCost, HCost and FCost of one node.
    int g, h, f;
    // Compared by address, so two records match only if both searches ran on the same grid.
    const AStarNode* parent;
    bool operator==(const SearchFields&) const = default;
};

// Runs one search on nodes set to known values and returns their fields row by row. Without the
// reset, a node that one search reaches and the other does not could pass unnoticed with values
// from the run before.
std::vector<SearchFields> SearchAndRecord(AStarGrid& grid, AStarNode& start,
                                          const std::function<void()>& search) {
    for (int y = 0; y < grid.SizeY; ++y)
        for (int x = 0; x < grid.SizeX; ++x) {
            AStarNode& n = *grid.GetNode(x, y);
            // Marks nodes the search did not touch; both searches must leave the same ones at -1.
            n.GCost = n.HCost = n.FCost = -1;
            n.Parent = nullptr;
        }
    search();
    std::vector<SearchFields> fields;
    for (int y = 0; y < grid.SizeY; ++y)
        for (int x = 0; x < grid.SizeX; ++x) {
            const AStarNode& n = *grid.GetNode(x, y);
            // The start's GCost is still compared; its other fields are replaced by constants so
            // that they match.
            if (&n == &start)
                fields.push_back({n.GCost, 0, 0, nullptr});
            else
                fields.push_back({n.GCost, n.HCost, n.FCost, n.Parent});
        }
    return fields;
}

// The search finds the reference's route, or no route as it does, and leaves the same values
// in every node.
::testing::AssertionResult SearchesAsTheReference(AStarGrid& grid, AStarNode& s, AStarNode& t) {
    // Filled through the reference captures below, since SearchAndRecord returns the node fields
    // and not the route.
    std::optional<NodePath> fast, slow;
    const auto fastFields = SearchAndRecord(grid, s, [&] { fast = AStar::FindPath(s, t, grid, kWalk); });
    const auto slowFields = SearchAndRecord(grid, s, [&] { slow = reference::FindPath(s, t, grid, kWalk); });
    if (fast.has_value() != slow.has_value())
        return ::testing::AssertionFailure() << (fast ? "a route where the reference finds none" : "no route");
    if (fast && Tiles(*fast) != Tiles(*slow)) return ::testing::AssertionFailure() << "another route";
    // Catches a different order of work even where the route is the same, for example an extra
    // node expanded on the way.
    if (fastFields != slowFields) return ::testing::AssertionFailure() << "other values left in the nodes";
    return ::testing::AssertionSuccess();
}

// Free tiles, dear tiles and tiles that pay back: the costs of the open routes then no longer
// rise steadily as the search goes on, and very dear tiles reach costs far above the grid's size.
// The searches must also take the same nodes in the same order.
TEST(AStarTest, MatchesAPlainListSearchWithOtherTileCosts) {
    std::mt19937 rng(7031);
    // Repeating 1 and 0 makes them more frequent. On a straight run towards the target a step onto
    // a -4 tile adds 10 - 4 = 6 while the estimate falls by 10, so FCost drops by 4; onto a 5000
    // tile it jumps by 5000. An open set that relies on steadily rising costs would go wrong on
    // either.
    const int costs[] = {1, 1, 1, 0, 0, 3, 40, 5000, -4};
    for (int round = 0; round < 40; ++round) {
        const int w = 5 + static_cast<int>(rng() % 9);
        const int h = 5 + static_cast<int>(rng() % 9);
        auto grid = FlatGrid(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                AStarNode& node = *grid->GetNode(x, y);
                node.IsWalkable = rng() % 100 >= 20;
                node.Cost = costs[rng() % std::size(costs)];
            }
        // Odd rounds have no teleport, so both kinds of grid are covered.
        if (round % 2 == 0)
            grid->RegisterTeleportsConnections({{static_cast<int>(rng() % static_cast<unsigned>(w * h)),
                                                 static_cast<int>(rng() % static_cast<unsigned>(w * h))}});
        for (int query = 0; query < 20; ++query) {
            AStarNode& s = *grid->GetNode(static_cast<int>(rng() % static_cast<unsigned>(w)),
                                          static_cast<int>(rng() % static_cast<unsigned>(h)));
            AStarNode& t = *grid->GetNode(static_cast<int>(rng() % static_cast<unsigned>(w)),
                                          static_cast<int>(rng() % static_cast<unsigned>(h)));
            ASSERT_TRUE(SearchesAsTheReference(*grid, s, t)) << "round " << round << " query " << query;
        }
    }
}

// Wide open grids, where many open routes share an estimate.
TEST(AStarTest, MatchesAPlainListSearchOnLargerGrids) {
    std::mt19937 rng(4127);
    for (int round = 0; round < 3; ++round) {
        const int size = 32;
        auto grid = FlatGrid(size, size);
        // The share of blocked tiles grows with the round: none, then about 10 and 20 in a
        // hundred. In round 0 the test is against 0, which an unsigned number always passes.
        for (int id = 0; id < size * size; ++id)
            grid->GetNode(id % size, id / size)->IsWalkable = rng() % 100 >= 10u * static_cast<unsigned>(round);
        for (int query = 0; query < 4; ++query) {
            // Starts lie in columns 0 to 7 and targets in 24 to 31, so each query has to cross at
            // least 17 columns.
            AStarNode& s = *grid->GetNode(static_cast<int>(rng() % 8), static_cast<int>(rng() % size));
            AStarNode& t = *grid->GetNode(size - 1 - static_cast<int>(rng() % 8), static_cast<int>(rng() % size));
            ASSERT_TRUE(SearchesAsTheReference(*grid, s, t)) << "round " << round << " query " << query;
        }
    }
}

// Step limits at and below zero, or not a number, on grids of small height changes: zero and
// less let only level steps through, NaN lets every step through, as in the plain search.
TEST(AStarTest, MatchesAPlainListSearchAtLimitsOfZeroAndLess) {
    std::mt19937 rng(9151);
    // The heights below differ by at most 2e-38, so 1e-30 lets each step through although it is
    // almost zero. Comparisons with NaN are false, so written the wrong way round a test would
    // refuse steps instead of letting them pass.
    const float limits[] = {0.0f, -0.0f, -1.0f, 1e-30f, std::nanf("")};
    for (const float limit : limits) {
        for (int round = 0; round < 6; ++round) {
            const int size = 6 + static_cast<int>(rng() % 8);
            auto grid = FlatGrid(size, size);
            // Mostly level, with a few tiles at 1e-38 or 2e-38. A difference of 1e-38 is below the
            // smallest normal float; if it were flushed to zero, a step that must be refused at
            // limit 0 would look level.
            for (int id = 0; id < size * size; ++id)
                grid->ChangeHeightNodeById(id, rng() % 4 == 0 ? 1e-38f * static_cast<float>(rng() % 3) : 0.0f);
            for (int query = 0; query < 15; ++query) {
                AStarNode& s = *grid->GetNode(static_cast<int>(rng() % static_cast<unsigned>(size)),
                                              static_cast<int>(rng() % static_cast<unsigned>(size)));
                AStarNode& t = *grid->GetNode(static_cast<int>(rng() % static_cast<unsigned>(size)),
                                              static_cast<int>(rng() % static_cast<unsigned>(size)));
                auto fast = AStar::FindPath(s, t, *grid, limit);
                auto slow = reference::FindPath(s, t, *grid, limit);
                ASSERT_EQ(fast.has_value(), slow.has_value()) << "limit " << limit << " query " << query;
                if (fast) {
                    ASSERT_EQ(Tiles(*fast), Tiles(*slow)) << "limit " << limit << " query " << query;
                }
            }
        }
    }
}

// A network that sorts every run of zeros and ones sorts every input. Past the sorted keys
// the largest values stay last, as the search's padding needs.
TEST(SortingNetworksTest, SortEveryRunOfZerosAndOnes) {
    // Tries all 2^n patterns for a network of n keys, up to 65536 for sixteen, and stops at the
    // first one left unsorted.
    auto sortsAll = [](std::size_t n, void (*sort)(std::uint64_t*)) {
        std::uint64_t keys[16];
        for (std::uint32_t bits = 0; bits < (1u << n); ++bits) {
            // Bit i of the counter becomes key i, so counting up runs through every pattern once.
            for (std::size_t i = 0; i < n; ++i) keys[i] = (bits >> i) & 1u;
            sort(keys);
            if (!std::is_sorted(keys, keys + n)) return false;
        }
        return true;
    };
    EXPECT_TRUE(sortsAll(4, SortFour));
    EXPECT_TRUE(sortsAll(8, SortEight));
    EXPECT_TRUE(sortsAll(16, SortSixteen));

    // Five ordinary keys would not show the padding rule; here two of the largest values stand
    // between six others and must end behind them. The slots after the first eight are zero and
    // are not looked at, as SortEight works on eight keys.
    std::uint64_t keys[16] = {9, 3, 7, ~std::uint64_t{0}, 1, ~std::uint64_t{0}, 5, 2};
    SortEight(keys);
    EXPECT_EQ((std::vector<std::uint64_t>(keys, keys + 8)),
              (std::vector<std::uint64_t>{1, 2, 3, 5, 7, 9, ~std::uint64_t{0}, ~std::uint64_t{0}}));
}

// ---------------------------------------------------------------------------------------
// Straight lines

struct StraightCase {
    const char* name;
    Tile from;
    Tile to;
    // The line the caller asks for: true wants both ends on one row, false on one column. A row
    // asked for as a column gives no path.
    bool horizontal;
    // Lets the line run over blocked tiles, but not past the edge of the grid.
    bool ignoreWalkability;
    bool found;
    // The expected tiles in walking order, without the start and with the target.
    std::vector<Tile> tiles;
};

void PrintTo(const StraightCase& c, std::ostream* os) { *os << c.name; }

class StraightPathTest : public testing::TestWithParam<StraightCase> {};

TEST_P(StraightPathTest, FollowsOneRowOrColumn) {
    const StraightCase& c = GetParam();
    // (4,2) blocked, (6,1) five high: heights are not tested on straight lines.
    auto grid = MakeGrid({"..........", "......5...", "....#.....", "..........", ".........."});
    auto path = AStar::GetStraightPath(c.from.first, c.from.second, c.to.first, c.to.second, c.horizontal, *grid,
                                       c.ignoreWalkability);
    // A case without a path must give no value, not an empty list, which is why the tiles are
    // compared only when one is expected.
    ASSERT_EQ(path.has_value(), c.found);
    if (c.found) {
        EXPECT_EQ(Tiles(*path), c.tiles);
    }
}

// SameTile gives no value here, unlike FindPath, which answers a start on its target with an empty
// route. The target's walkability counts and the start's does not, as BlockedTarget and
// BlockedStartIsNotChecked show. OffTheGrid ignores walkability and still fails, since x = 11 lies
// outside the ten columns.
INSTANTIATE_TEST_SUITE_P(
    Lines, StraightPathTest,
    testing::Values(
        StraightCase{"NotOneLine", {2, 2}, {5, 3}, true, false, false, {}},
        StraightCase{"Row", {2, 3}, {5, 3}, true, false, true, {{3, 3}, {4, 3}, {5, 3}}},
        StraightCase{"RowBackwards", {5, 3}, {2, 3}, true, false, true, {{4, 3}, {3, 3}, {2, 3}}},
        StraightCase{"Column", {3, 0}, {3, 3}, false, false, true, {{3, 1}, {3, 2}, {3, 3}}},
        StraightCase{"RowAskedAsColumn", {2, 3}, {5, 3}, false, false, false, {}},
        StraightCase{"SameTile", {2, 2}, {2, 2}, true, false, false, {}},
        StraightCase{"Blocked", {2, 2}, {5, 2}, true, false, false, {}},
        StraightCase{"BlockedIgnored", {2, 2}, {5, 2}, true, true, true, {{3, 2}, {4, 2}, {5, 2}}},
        StraightCase{"BlockedTarget", {4, 0}, {4, 2}, false, false, false, {}},
        StraightCase{"BlockedStartIsNotChecked", {4, 2}, {6, 2}, true, false, true, {{5, 2}, {6, 2}}},
        StraightCase{"OverAHeight", {4, 1}, {8, 1}, true, false, true, {{5, 1}, {6, 1}, {7, 1}, {8, 1}}},
        StraightCase{"OffTheGrid", {8, 0}, {11, 0}, true, true, false, {}}),
    [](const testing::TestParamInfo<StraightCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// Free runs around a tile

TEST(PathAroundTest, CharacterSideEndsOneTileShort) {
    auto grid = FlatGrid(10, 6);
    // The run towards lower x comes first, then the one towards higher x, each from the centre
    // outwards. Offset -1 puts the character on the lower side, so that run loses its last tile,
    // (0,4); offset 1 below takes (9,4) from the other.
    EXPECT_EQ(Tiles(AStar::GetPossibleStraightPathAround(4, 4, true, -1, *grid, 0.15f)),
              (std::vector<Tile>{{3, 4}, {2, 4}, {1, 4}, {5, 4}, {6, 4}, {7, 4}, {8, 4}, {9, 4}}));
    EXPECT_EQ(Tiles(AStar::GetPossibleStraightPathAround(4, 4, true, 1, *grid, 0.15f)),
              (std::vector<Tile>{{3, 4}, {2, 4}, {1, 4}, {0, 4}, {5, 4}, {6, 4}, {7, 4}, {8, 4}}));
    // A character off the line (offset 0) shortens nothing.
    EXPECT_EQ(AStar::GetPossibleStraightPathAround(4, 4, true, 0, *grid, 0.15f).size(), 9u);
}

TEST(PathAroundTest, StopsAtBlockedTilesAndTheEdge) {
    auto grid = FlatGrid(10, 6);
    // Stops the run towards lower y after (4,3) and (4,2). The other way the six rows leave just
    // (4,5), the single tile that the shortening then removes.
    grid->GetNode(4, 1)->IsWalkable = false;
    EXPECT_EQ(Tiles(AStar::GetPossibleStraightPathAround(4, 4, false, 0, *grid, 0.15f)),
              (std::vector<Tile>{{4, 3}, {4, 2}, {4, 5}}));
    // Only one free tile on the character's side: nothing is left there.
    EXPECT_EQ(Tiles(AStar::GetPossibleStraightPathAround(4, 4, false, 1, *grid, 0.15f)),
              (std::vector<Tile>{{4, 3}, {4, 2}}));
}

TEST(PathAroundTest, ComparesEveryTileWithTheStartingTile) {
    auto grid = FlatGrid(10, 1);
    // A gentle slope: each step is 0.1, but the third tile is 0.2 above the start.
    grid->ChangeHeightNodeById(5, 0.1f);
    // At 0.2 above the start this exceeds the limit of 0.15 and ends the run, although it is only
    // 0.1 above the tile before it.
    grid->ChangeHeightNodeById(6, 0.2f);
    grid->ChangeHeightNodeById(7, 0.3f);
    EXPECT_EQ(Tiles(AStar::GetPathAround(4, 0, 1, true, 0, *grid, 0.15f, false)), (std::vector<Tile>{{5, 0}}));
}

TEST(PathAroundTest, HolesAreCrossedOnlyWhenAllowed) {
    auto grid = FlatGrid(6, 1);
    for (int id = 0; id < 6; ++id) grid->ChangeHeightNodeById(id, 3.0f);
    // Without holes the run ends in front of this tile. With them it goes on, and (3,0) passes
    // too, because its height is compared with the start's 3 and not with the bottom of the hole.
    grid->ChangeHeightNodeById(2, 0.0f);  // a drop of three
    grid->ChangeHeightNodeById(4, 4.0f);  // a rise of exactly the limit
    EXPECT_EQ(Tiles(AStar::GetPathAround(0, 0, 1, true, 0, *grid, 1.0f, false)), (std::vector<Tile>{{1, 0}}));
    EXPECT_EQ(Tiles(AStar::GetPathAround(0, 0, 1, true, 0, *grid, 1.0f, true)),
              (std::vector<Tile>{{1, 0}, {2, 0}, {3, 0}}));
}

TEST(PathAroundTest, LaserBeamRunsToEachSide) {
    // Beam from (2,2) of a 5x5 grid, start tile at height 1: a drop of one to the left is
    // crossed; a tile two high at (2,4) stops the beam in front.
    auto grid = FlatGrid(5, 5);
    // The id of (2,2) is 2 + 2 * 5 = 12. Raising the start makes each plain tile around it a drop
    // of exactly the limit, so the beams get anywhere only because holes are allowed.
    grid->ChangeHeightNodeById(2 + 2 * 5, 1.0f);
    grid->ChangeHeightNodeById(2 + 4 * 5, 2.0f);
    grid->GetNode(4, 2)->IsWalkable = false;
    auto beam = [&](RotationSide side) {
        return Tiles(AStar::GetPossibleStraightPathToSideLaserBeam(2, 2, 0, side, *grid, 1.0f));
    };
    // Front runs towards higher y and right towards higher x, back and left the opposite way. The
    // tile at (2,4) is one above the start, a rise of the limit, so the beam ends at (2,3).
    EXPECT_EQ(beam(RotationSide::FRONT), (std::vector<Tile>{{2, 3}}));
    EXPECT_EQ(beam(RotationSide::RIGHT), (std::vector<Tile>{{3, 2}}));
    EXPECT_EQ(beam(RotationSide::BACK), (std::vector<Tile>{{2, 1}, {2, 0}}));
    EXPECT_EQ(beam(RotationSide::LEFT), (std::vector<Tile>{{1, 2}, {0, 2}}));
    // A value that is none of the four sides gives an empty run instead of a default direction.
    EXPECT_TRUE(beam(static_cast<RotationSide>(7)).empty());
}

TEST(PathAroundTest, BadOffsetOrStartGivesNothing) {
    auto grid = FlatGrid(5, 5);
    // The offset is the step from tile to tile: 0 would stay on the spot and 2 would leap over
    // tiles, so both give an empty run.
    EXPECT_TRUE(AStar::GetPathAround(2, 2, 0, true, 0, *grid, 1.0f, false).empty());
    EXPECT_TRUE(AStar::GetPathAround(2, 2, 2, true, 0, *grid, 1.0f, false).empty());
    // Column 7 is outside the five of this grid, so there is no start tile to compare heights
    // with.
    EXPECT_TRUE(AStar::GetPathAround(7, 2, 1, true, 0, *grid, 1.0f, false).empty());
}

}  // namespace AStarTests
}  // namespace
