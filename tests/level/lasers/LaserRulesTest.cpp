/*
 * Checks the laser rules as plain functions: mirror exits, side arithmetic, filter colours and
 * where a beam ends on a grid. Most rules run from parameter tables, where each row becomes a test
 * of its own. Sides count FRONT 0, RIGHT 1, BACK 2, LEFT 3 and wrap modulo four, which the mirror
 * and side expectations rely on. The beam tests build a one-row grid and trace along it, so no
 * scene is needed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "frame/Constants.h"
#include "level/lasers/LaserRules.h"

using namespace Game::Level::Lasers;

namespace {

// ---- mirror reflection: four facings x four travel directions

struct MirrorCase {
    // A mirror reflects on two adjacent faces: its rotation and the side one before it, so FRONT
    // (0) also opens LEFT (3).
    RotationSide rotation;
    // The direction the beam is going, not the face it hits: a beam travelling BACK strikes the
    // FRONT face.
    RotationSide travel;
    // Empty when the beam strikes one of the two sides without a reflecting face, where it ends.
    std::optional<RotationSide> exit;
};

class MirrorReflectionTest : public testing::TestWithParam<MirrorCase> {};

TEST_P(MirrorReflectionTest, LeavesThroughTheOtherFaceOrEndsOnTheBack) {
    const MirrorCase& c = GetParam();
    EXPECT_EQ(MirrorExitSide(c.rotation, c.travel), c.exit);
}

using R = RotationSide;
// All 16 combinations are listed, two reflecting and two blocked per facing. For example, facing
// RIGHT, a beam travelling LEFT enters by the RIGHT face and leaves by the other one, FRONT.
INSTANTIATE_TEST_SUITE_P(
    AllFacings, MirrorReflectionTest,
    testing::Values(
        // Facing FRONT: faces FRONT and LEFT.
        MirrorCase{R::FRONT, R::BACK, R::LEFT}, MirrorCase{R::FRONT, R::RIGHT, R::FRONT},
        MirrorCase{R::FRONT, R::FRONT, std::nullopt}, MirrorCase{R::FRONT, R::LEFT, std::nullopt},
        // Facing RIGHT: faces RIGHT and FRONT.
        MirrorCase{R::RIGHT, R::LEFT, R::FRONT}, MirrorCase{R::RIGHT, R::BACK, R::RIGHT},
        MirrorCase{R::RIGHT, R::FRONT, std::nullopt}, MirrorCase{R::RIGHT, R::RIGHT, std::nullopt},
        // Facing BACK: faces BACK and RIGHT.
        MirrorCase{R::BACK, R::FRONT, R::RIGHT}, MirrorCase{R::BACK, R::LEFT, R::BACK},
        MirrorCase{R::BACK, R::BACK, std::nullopt}, MirrorCase{R::BACK, R::RIGHT, std::nullopt},
        // Facing LEFT: faces LEFT and BACK (LEFT - 1 wraps to BACK).
        MirrorCase{R::LEFT, R::RIGHT, R::BACK}, MirrorCase{R::LEFT, R::FRONT, R::LEFT},
        MirrorCase{R::LEFT, R::LEFT, std::nullopt}, MirrorCase{R::LEFT, R::BACK, std::nullopt}));

TEST(LaserSidesTest, LocalSideIsNeverNegativeModuloFour) {
    // Exit LEFT on a mirror facing RIGHT: (3 - 1) = 2; exit FRONT on a piece facing LEFT: (0 - 3) -> 1.
    EXPECT_EQ(LocalSide(R::LEFT, R::RIGHT), R::BACK);
    EXPECT_EQ(LocalSide(R::FRONT, R::LEFT), R::RIGHT);
    EXPECT_EQ(LocalSide(R::FRONT, R::FRONT), R::FRONT);
    // Turning a world side into a local one and adding the rotation back must give the same side
    // for all 16 pairs. World RIGHT on a piece facing BACK: 1 - 2 = -1 wraps to 3, and 3 + 2 = 5
    // wraps back to 1.
    for (int world = 0; world < 4; ++world)
        for (int rotation = 0; rotation < 4; ++rotation)
            EXPECT_EQ(AddSides(LocalSide(static_cast<R>(world), static_cast<R>(rotation)), rotation),
                      static_cast<R>(world));
    EXPECT_EQ(AddSides(R::LEFT, 1), R::FRONT);
    EXPECT_EQ(AddSides(R::FRONT, -1), R::LEFT);
}

TEST(LaserSidesTest, YawsAndMeasuredSides) {
    EXPECT_EQ(GetEulerRotationFromLaserSide(R::RIGHT).y, 90.0f);
    EXPECT_EQ(GetEulerRotationFromLaserSide(R::LEFT).y, 270.0f);
    // A value outside the four sides falls back to a yaw of 0 and is not wrapped; 7 modulo 4 would
    // be LEFT, giving 270.
    EXPECT_EQ(GetEulerRotationFromLaserSide(static_cast<R>(7)).y, 0.0f);
    EXPECT_EQ(CalculateRotationSide({2, 0, 2}, {2, 0, 5}), R::FRONT);
    EXPECT_EQ(CalculateRotationSide({2, 0, 2}, {2, 0, -1}), R::BACK);
    EXPECT_EQ(CalculateRotationSide({2, 0, 2}, {4, 0, 2}), R::RIGHT);
    // Points need not line up on an axis: x changes by -1.4 and z by only 0.2, so the larger
    // change decides.
    EXPECT_EQ(CalculateRotationSide({2, 0, 2}, {0.6f, 0, 2.2f}), R::LEFT);
}

// ---- filters

struct FilterCase {
    const char* name;
    std::vector<LaserFilterData> rules;
    LaserBeamType in;
    LaserBeamType out;
};
// GoogleTest finds this overload by argument type and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

LaserFilterData Rule(LaserBeamType from, LaserBeamType to) { return {false, from, to}; }
// With the first field true the source colour is not compared, so WHITE here is only a filler: the
// YELLOW row below still matches this rule.
LaserFilterData AnyRule(LaserBeamType to) { return {true, LaserBeamType::WHITE, to}; }

class FilterRulesTest : public testing::TestWithParam<FilterCase> {};

TEST_P(FilterRulesTest, FirstMatchingRuleInListOrderDecides) {
    const FilterCase& c = GetParam();
    EXPECT_EQ(FilterOutputType(c.rules, c.in), c.out);
}

using B = LaserBeamType;
// Order matters more than precision: with the any-rule first, RED becomes BLUE although an exact
// RED rule follows. A beam that matches nothing keeps its colour.
INSTANTIATE_TEST_SUITE_P(
    Rules, FilterRulesTest,
    testing::Values(FilterCase{"RedToGreenFirst", {Rule(B::RED, B::GREEN), AnyRule(B::BLUE)}, B::RED, B::GREEN},
                    FilterCase{"WhiteFallsToAny", {Rule(B::RED, B::GREEN), AnyRule(B::BLUE)}, B::WHITE, B::BLUE},
                    FilterCase{"YellowFallsToAny", {Rule(B::RED, B::GREEN), AnyRule(B::BLUE)}, B::YELLOW, B::BLUE},
                    FilterCase{"AnyFirstWinsOverExact", {AnyRule(B::BLUE), Rule(B::RED, B::GREEN)}, B::RED, B::BLUE},
                    FilterCase{"NoMatchKeepsColour", {Rule(B::RED, B::GREEN)}, B::YELLOW, B::YELLOW},
                    FilterCase{"NoRulesKeepColour", {}, B::GREEN, B::GREEN}));

// ---- the beam's height rule over the grid

std::unique_ptr<Pathfinding::AStarGrid> RowGrid(const std::vector<float>& heights, const std::vector<bool>& walkable) {
    // Builds a grid one tile deep along x. Both lists are indexed by x, so walkable needs at least
    // as many entries as heights.
    std::vector<Pathfinding::AStarNode> nodes;
    for (std::size_t x = 0; x < heights.size(); ++x)
        nodes.emplace_back(static_cast<int>(x), static_cast<int>(x), 0, heights[x], walkable[x], 1);
    return std::make_unique<Pathfinding::AStarGrid>(static_cast<int>(heights.size()), 1, std::move(nodes));
}

struct HeightCase {
    const char* name;
    std::vector<float> heights;  // tile 0 holds the source
    std::vector<bool> walkable;
    // One past the run in every row, so it can lie outside the grid: a free run over four tiles
    // ends on tile 4.
    int endTile;                 // where the beam ends (the first tile that stopped it)
    // Tiles the beam passes after the source tile, which is not counted itself.
    int run;
};
void PrintTo(const HeightCase& c, std::ostream* os) { *os << c.name; }

class BeamHeightRuleTest : public testing::TestWithParam<HeightCase> {};

TEST_P(BeamHeightRuleTest, EndsOnTheFirstTileThatStopsTheRun) {
    const HeightCase& c = GetParam();
    auto grid = RowGrid(c.heights, c.walkable);
    // Starts half a unit above the source tile. The end point must keep this height, so the beam
    // stays level whatever the tiles below it do.
    const Engine::Vector3 origin{0.0f, c.heights[0] + 0.5f, 0.0f};
    const BeamEnd end = TraceBeamEnd(*grid, 0, 0, R::RIGHT, origin, origin, Constants::MAXIMUM_LASER_BEAM_HEIGHT);
    EXPECT_EQ(end.TileX, c.endTile);
    EXPECT_EQ(end.TileY, 0);
    EXPECT_EQ(end.RunLength, c.run);
    EXPECT_FLOAT_EQ(end.Point.y, origin.y);
    EXPECT_FLOAT_EQ(end.Point.z, 0.0f);
}

// The limit is exclusive: from a start height of 0, a tile at 0.99 lets the beam pass and one at
// exactly 1.0 stops it. A tile that isn't walkable stops it at any height.
INSTANTIATE_TEST_SUITE_P(
    Heights, BeamHeightRuleTest,
    testing::Values(
        HeightCase{"FlatRunLeavesTheGrid", {0, 0, 0, 0}, {true, true, true, true}, 4, 3},
        HeightCase{"PassesLowerTiles", {2, 0, 1, 2}, {true, true, true, true}, 4, 3},
        HeightCase{"PassesJustUnderOneHigher", {0, 0.99f, 0.5f, 0}, {true, true, true, true}, 4, 3},
        HeightCase{"StopsBeforeExactlyOneHigher", {0, 0, 1.0f, 0}, {true, true, true, true}, 2, 1},
        // Every step is compared with the start tile: a climb by small steps stops the beam.
        HeightCase{"ComparesWithTheStartTile", {0, 0.6f, 1.2f, 0}, {true, true, true, true}, 2, 1},
        HeightCase{"StopsAtABlockedTile", {0, 0, 0, 0}, {true, true, false, true}, 2, 1},
        HeightCase{"BlockedNeighbourGivesAnEmptyRun", {0, 0, 0}, {true, false, true}, 1, 0}));

// With no tile passed, the end is one unit from the given point and not from the tile's centre:
// 0.1 - 1 = -0.9, while the tile index is a whole -1.
TEST(BeamTraceTest, EmptyRunEndsOnTheNeighbourOfTheBeamObject) {
    auto grid = RowGrid({0, 0, 0}, {true, true, false});
    // Traced towards LEFT from tile 0: off the grid at once.
    const BeamEnd end = TraceBeamEnd(*grid, 0, 0, R::LEFT, {0.1f, 0.5f, 0.0f}, {0.1f, 0.5f, 0.0f}, 1.0f);
    EXPECT_EQ(end.RunLength, 0);
    EXPECT_FLOAT_EQ(end.Point.x, -0.9f);
    EXPECT_EQ(end.TileX, -1);
}

}  // namespace
