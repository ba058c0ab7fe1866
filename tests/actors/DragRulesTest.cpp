/*
 * Checks the rules for dragging a block over a tile grid: the animation for a step, the tiles
 * offered as targets, and whether the character stands where it may take hold. The rules are
 * called directly as plain functions on grids built from text rows, so no level or frame loop
 * runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/actions/DragRules.h"
#include "tests/gamestate/models/levels/pathfinding/GridBuilder.h"

namespace {

using Game::Level::Actors::DragCandidateTiles;
using Game::Level::Actors::DragDirection;
using Game::Level::Actors::IsOnDragAxis;
using Game::Level::Actors::LockedMarkerYaw;
using Game::Level::Actors::PushOrPullAnimation;
using PathfindingTest::MakeGrid;
using PathfindingTest::Tile;
using PathfindingTest::Tiles;

TEST(DragRules, PushWhenStandingBehindTheMovePullWhenInFrontOfIt) {
    struct Case {
        int nextX, nextY, objectX, objectY, characterX, characterY;
        const char* expected;
    };
    // A step away from the character is a push, one towards it a pull: with the block at X 5 and
    // the character at 4, next X 6 pushes and next X 4 pulls.
    const Case cases[] = {
        {6, 2, 5, 2, 4, 2, "Push"},  // character west, block east
        {4, 2, 5, 2, 4, 2, "Pull"},  // character west, block west
        {6, 2, 5, 2, 6, 2, "Pull"},  // character east, block east
        {4, 2, 5, 2, 6, 2, "Push"},  // character east, block west
        {5, 3, 5, 2, 5, 1, "Push"},  // along Y: character south, block north
        {5, 1, 5, 2, 5, 1, "Pull"},
        {5, 2, 5, 2, 4, 2, "Pull"},  // first tile the block's own: the lower side pulls
        {5, 2, 5, 2, 6, 2, "Push"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "next " << c.nextX << "," << c.nextY << " character " << c.characterX << ","
                                        << c.characterY);
        EXPECT_EQ(PushOrPullAnimation(c.nextX, c.nextY, c.objectX, c.objectY, c.characterX, c.characterY), c.expected);
    }
}

// Row 0 of a level: blocked at X 0 and 9, walkable 1..8; `rise` lifts the tile at X 7.
std::unique_ptr<Pathfinding::AStarGrid> Row(float rise) {
    auto grid = MakeGrid({"#........#"});
    // In row 0 the node id equals X, so id 7 is the tile to lift.
    grid->ChangeHeightNodeById(7, rise);
    return grid;
}

TEST(DragRules, CandidatesRunEachWayWithinTheDragHeightTheCharactersSideOneShort) {
    struct Case {
        float rise;
        int characterX;
        std::vector<Tile> expected;
    };
    // The block stands at X 5. Tiles are expected nearest first, lower X side before the higher,
    // and comparing vectors checks that order too. With the character at 4, walkable tile 1 is
    // missing because the character would end up on blocked tile 0. A rise of 0.15 at X 7 also
    // cuts off the flat tile 8 behind it.
    const Case cases[] = {
        {0.0f, 4, {{4, 0}, {3, 0}, {2, 0}, {6, 0}, {7, 0}, {8, 0}}},
        {0.15f, 4, {{4, 0}, {3, 0}, {2, 0}, {6, 0}}},          // a step of the limit ends the run
        {0.14f, 4, {{4, 0}, {3, 0}, {2, 0}, {6, 0}, {7, 0}, {8, 0}}},
        {0.0f, 6, {{4, 0}, {3, 0}, {2, 0}, {1, 0}, {6, 0}, {7, 0}}},  // the character east
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "rise " << c.rise << " character " << c.characterX);
        const auto grid = Row(c.rise);
        EXPECT_EQ(Tiles(DragCandidateTiles(5, 0, c.characterX, 0, true, *grid)), c.expected);
    }
}

TEST(DragRules, ACharacterWithAWallBehindItHasNoCandidateOnItsSide) {
    const auto grid = MakeGrid({"#.....#"});
    // Pulling the block from 2 to 1 would put the character into the wall at 0; the far side keeps
    // its full run.
    EXPECT_EQ(Tiles(DragCandidateTiles(2, 0, 1, 0, true, *grid)), (std::vector<Tile>{{3, 0}, {4, 0}, {5, 0}}));
}

TEST(DragRules, TheHoldNeedsTheCharacterOnTheAxisAndTheRefusalShowsWhichOne) {
    struct Case {
        DragDirection direction;
        int characterX, objectX;
        bool allowed;
    };
    // Only X values are passed in: HORIZONTAL needs them different, VERTICAL equal, and ALL
    // accepts both.
    const Case cases[] = {
        {DragDirection::ALL, 4, 5, true},         {DragDirection::ALL, 5, 5, true},
        {DragDirection::HORIZONTAL, 4, 5, true},  {DragDirection::HORIZONTAL, 5, 5, false},
        {DragDirection::VERTICAL, 5, 5, true},    {DragDirection::VERTICAL, 4, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << static_cast<int>(c.direction) << " character " << c.characterX);
        EXPECT_EQ(IsOnDragAxis(c.direction, c.characterX, c.objectX), c.allowed);
    }
    EXPECT_EQ(LockedMarkerYaw(DragDirection::HORIZONTAL), 90.0f);
    EXPECT_EQ(LockedMarkerYaw(DragDirection::VERTICAL), 0.0f);
}

}  // namespace
