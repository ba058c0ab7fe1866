/*
 * Checks the conversions between world positions, tile coordinates and tile ids. A position is
 * rounded to a column and a row, and these combine with the level width into a single id that can
 * be split again.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "frame/Utils/TilePos.h"

namespace {

using Utils::TilePos;

// 0.49999997 catches rounding done by adding 0.5 and cutting off: that float sum is 1, yet the
// right result is 0.
TEST(TilePos, RoundsHalvesToEven) {
    struct Case {
        float in;
        int out;
    } cases[] = {
        {0.5f, 0},  {1.5f, 2},       {2.5f, 2},        {3.5f, 4},   {-0.5f, 0}, {-1.5f, -2},
        {0.49f, 0}, {1.5000001f, 2}, {0.49999997f, 0}, {-2.51f, -3}, {7.0f, 7},  {-7.0f, -7},
    };
    for (const auto& c : cases) EXPECT_EQ(Utils::RoundToInt(c.in), c.out) << c.in;
}

TEST(TilePos, WorldPositionMapsToColumnAndRowIgnoringHeight) {
    struct Case {
        float x, y, z;
        int tileX, tileY;
    } cases[] = {
        {2.5f, 7.0f, 3.5f, 2, 4},
        {-0.5f, 0.0f, 0.49f, 0, 0},
        {1.5000001f, 0.0f, 0.0f, 2, 0},
        {4.0f, 100.0f, 6.0f, 4, 6},
    };
    for (const auto& c : cases) {
        auto pos = TilePos::GetTilePosFromPosition(c.x, c.y, c.z);
        EXPECT_EQ(pos.x, c.tileX) << c.x << "," << c.z;
        EXPECT_EQ(pos.y, c.tileY) << c.x << "," << c.z;
    }
}

// An id is y * width + x, so (4, 3) at width 7 gives 25, and dividing 25 by 7 gives back row 3,
// column 4.
TEST(TilePos, TileIdsRoundTripWithTheLevelWidth) {
    struct Case {
        int x, y, width, id;
    } cases[] = {{3, 2, 10, 23}, {9, 0, 10, 9}, {0, 1, 10, 10}, {0, 0, 1, 0}, {4, 3, 7, 25}};
    for (const auto& c : cases) {
        EXPECT_EQ(TilePos::GetTileId(c.x, c.y, c.width), c.id);
        auto back = TilePos::GetLevelTilePos(c.id, c.width);
        EXPECT_EQ(back.x, c.x) << c.id;
        EXPECT_EQ(back.y, c.y) << c.id;
    }
    // 2.5 rounds to column 2 and 3.5 to row 4, hence 4 * 10 + 2 = 42.
    EXPECT_EQ(TilePos::GetTileIdFromPosition(2.5f, 1.0f, 3.5f, 10), 42);
}

TEST(TilePos, ZeroWidthFailsInsteadOfDividingByZero) {
    EXPECT_THROW(TilePos::GetLevelTilePos(5, 0), std::logic_error);
}

}  // namespace
