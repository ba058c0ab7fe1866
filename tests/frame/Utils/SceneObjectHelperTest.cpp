/*
 * Checks three pure helpers with tables of inputs and expected results: hex text to colour,
 * whether two positions share a grid column or row, and a step's yaw. No engine fixture is needed,
 * because the calls take plain values and return plain values.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "frame/Utils/SceneObjectHelper.h"

namespace {

using Utils::Color32;
using Utils::SceneObjectHelper;

// "#" signs are dropped wherever they stand, and digits after the sixth are ignored unless they
// complete an alpha pair: "123456789" gives 12, 34, 56 with alpha 255. "abc" and the empty text
// give magenta instead of an exception.
TEST(SceneObjectHelper, HexToColorReadsPairsAndOptionalAlpha) {
    struct Case {
        const char* text;
        Color32 colour;
    } cases[] = {
        {"#ff000080", {255, 0, 0, 128}},
        {"00ff00", {0, 255, 0, 255}},
        {"#0A0b0C", {10, 11, 12, 255}},
        {"##12#3456", {0x12, 0x34, 0x56, 255}},
        {"123456789", {0x12, 0x34, 0x56, 255}},
        {"abc", {255, 0, 255, 255}},
        {"", {255, 0, 255, 255}},
    };
    for (const auto& c : cases) EXPECT_EQ(SceneObjectHelper::HexToColor(c.text), c.colour) << c.text;
}

TEST(SceneObjectHelper, HexToColorRefusesMalformedTexts) {
    for (const char* bad : {"#gg0000", "zzzzzz", "######", "#12345", "12 456"})
        EXPECT_THROW(SceneObjectHelper::HexToColor(bad), std::invalid_argument) << bad;
}

// Height plays no part. Halves round to even, so x 2.5 becomes 2 and matches 2, while 3.5 becomes
// 4 and misses 3.
TEST(SceneObjectHelper, GridAlignmentComparesRoundedColumnsOrRows) {
    struct Case {
        Engine::Vector3 a, b;
        bool aligned;
    } cases[] = {
        {{1, 0, 5}, {1.2f, 3, 9}, true},
        {{0, 0, 0}, {1, 0, 1}, false},
        {{0, 0, 2}, {7, 4, 2.4f}, true},
        {{2.5f, 0, 0}, {2, 0, 9}, true},
        {{3.5f, 0, 0}, {3, 0, 9}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SceneObjectHelper::IsGamePositionsOnVerticalOrHorizontalGrid(c.a, c.b), c.aligned)
            << c.a.x << "," << c.a.z << " / " << c.b.x << "," << c.b.z;
}

TEST(SceneObjectHelper, FacingYawLetsXWinAndKeepsRotationWithoutAStep) {
    struct Case {
        float x, y;
        bool turns;
        float yaw;
    } cases[] = {
        {1, 1, true, 90}, {1, 0, true, 90}, {-1, 5, true, 270}, {0, 1, true, 0}, {0, -2, true, 180}, {0, 0, false, 0},
    };
    for (const auto& c : cases) {
        // -1 is no yaw the table expects, so it shows that a zero step leaves the output
        // untouched.
        float yaw = -1;
        EXPECT_EQ(SceneObjectHelper::FacingYaw(c.x, c.y, yaw), c.turns);
        EXPECT_EQ(yaw, c.turns ? c.yaw : -1.0f);
    }
}

}  // namespace
