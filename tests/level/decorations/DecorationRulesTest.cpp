/*
 * Calls the decoration rules directly on fixed inputs, with no scene or frame loop; only the fluid
 * rule keeps state between calls, each returned height being fed into the next step.
 */
#include <gtest/gtest.h>

#include "level/decorations/DecorationRules.h"

using namespace Game::Level::Decorations;

namespace {

TEST(DecorationRulesTest, StateIndexIsClamped) {
    struct Case {
        int index, count, clamped;
    };
    // A count of 0 has no last index, so 5 and -4 both give 0 there rather than count - 1 = -1.
    for (const Case& c : {Case{7, 3, 2}, Case{-1, 3, 0}, Case{1, 3, 1}, Case{3, 3, 2}, Case{5, 0, 0}, Case{-4, 0, 0}})
        EXPECT_EQ(ClampStateIndex(c.index, c.count), c.clamped) << c.index << " of " << c.count;
}

TEST(DecorationRulesTest, PathSegmentsTakeTheirLengthTimesSpeed) {
    // The first leg is measured from the start point: 2 units times 0.5 gives 1.0, then two 1-unit
    // legs give 0.5 each.
    const auto segments = BuildPathSegments({0, 0, 0}, {{2, 0, 0}, {2, 0, 1}, {3, 0, 1}}, 0.5f);
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_FLOAT_EQ(segments[0].Duration, 1.0f);
    EXPECT_FLOAT_EQ(segments[1].Duration, 0.5f);
    EXPECT_FLOAT_EQ(segments[2].Duration, 0.5f);
    EXPECT_EQ(segments[0].Ease, Engine::Ease::InCubic);
    EXPECT_EQ(segments[1].Ease, Engine::Ease::Linear);
    EXPECT_EQ(segments[2].Ease, Engine::Ease::OutCubic);
    EXPECT_FLOAT_EQ(segments[2].Target.x, 3.0f);

    // A lone segment is both first and last, and the first one's easing wins.
    const auto single = BuildPathSegments({0, 0, 0}, {{0, 0, 4}}, 0.25f);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_FLOAT_EQ(single[0].Duration, 1.0f);
    EXPECT_EQ(single[0].Ease, Engine::Ease::InCubic);
}

// The surface moves a fixed step per frame and ends exactly on the target.
TEST(DecorationRulesTest, FluidSurfaceStepsPerFrameAndLandsOnTarget) {
    struct Case {
        float from, to;
        bool raise;
        int frames;  // frames that move before the exact landing
    };
    for (const Case& c : {Case{0.0f, 0.1f, true, 7}, Case{1.0f, 0.96f, false, 3}, Case{0.5f, 0.5f, true, 0},
                          // Caught on the far side of the target: no move, set exactly.
                          Case{0.2f, 0.5f, false, 0}}) {
        float height = c.from;
        int moved = 0;
        for (;;) {
            // From 0 to 0.1, six steps reach 0.09 and a seventh still counts as a move, so the
            // eighth call finishes.
            const FluidSurfaceStep s = StepFluidSurface(height, c.to, c.raise, 0.015f);
            height = s.Height;
            if (s.Finished) break;
            ++moved;
            ASSERT_LT(moved, 1000);
        }
        EXPECT_EQ(moved, c.frames) << c.from << " -> " << c.to;
        EXPECT_EQ(height, c.to);
    }
}

}  // namespace
