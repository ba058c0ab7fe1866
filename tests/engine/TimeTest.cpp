// Frame timing: one set of values per frame, game time scaled and unscaled, the smoothed delta.
#include "engine/Time.h"
#include "tests/engine/EngineFixture.h"

namespace {

class TimeTest : public EngineTest::EngineFixture {};

TEST_F(TimeTest, ScaledAndUnscaledTimeAndTheFrameCounter) {
    // 1/32 s is a power of two, so sums of it, and of its half at scale 0.5, carry no rounding and
    // the totals can be compared with exact equality.
    Engine::Runtime::SetFixedDelta(1.0f / 32.0f);
    Frames(32);
    EXPECT_EQ(Engine::Time::frameCount, 32);
    EXPECT_EQ(Engine::Time::time, 1.0);
    // The scale applies from the next frame on and leaves elapsed time alone: 32 frames of 1/64 s
    // add 0.5 to the 1.0 already counted, while unscaled time gains a full second.
    Engine::Time::timeScale = 0.5f;
    Frames(32);
    EXPECT_EQ(Engine::Time::deltaTime, 1.0f / 64.0f);
    EXPECT_EQ(Engine::Time::unscaledDeltaTime, 1.0f / 32.0f);
    EXPECT_EQ(Engine::Time::time, 1.5);
    EXPECT_EQ(Engine::Time::unscaledTime, 2.0);
    Engine::Time::timeScale = 0.0f;
    Frames(1);
    EXPECT_EQ(Engine::Time::deltaTime, 0.0f) << "a paused game";
    EXPECT_EQ(Engine::Time::time, 1.5);
    EXPECT_EQ(Engine::Time::frameCount, 65);
}

TEST_F(TimeTest, TheSmoothedDeltaFollowsAChangeOfPaceGradually) {
    Engine::Runtime::SetFixedDelta(1.0f / 30.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(Engine::Time::smoothDeltaTime, 1.0f / 30.0f) << "seeded by the first frame";
    Engine::Runtime::SetFixedDelta(1.0f / 10.0f);
    Frames(1);
    EXPECT_GT(Engine::Time::smoothDeltaTime, 1.0f / 30.0f);
    EXPECT_LT(Engine::Time::smoothDeltaTime, 1.0f / 10.0f);
    // The gap to close is about 0.067 s, and these frames must bring it below 0.0001 s.
    Frames(60);
    EXPECT_NEAR(Engine::Time::smoothDeltaTime, 1.0f / 10.0f, 1e-4f);
}

}  // namespace
