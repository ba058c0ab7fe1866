/*
 * Runs five path dots through one and a half simulated seconds and checks the rhythm of their
 * scales. A dot starts at zero size, grows when its turn comes and, unless it was initialised as
 * the last one, shrinks back to nothing. The differences between consecutive frames are gathered
 * in one trace per dot and held against a table. The fixture's fixed step is what makes the frame
 * numbers in that table predictable.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "actors/markers/PlayerPathBehaviour.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

namespace {

using Game::Level::Actors::PlayerPathBehaviour;

class PlayerPathDots : public testing::Test {
protected:
    void SetUp() override {
        Engine::Runtime::Reset();
        Engine::Runtime::SetFixedDelta(1.0f / 30.0f);
    }
    void TearDown() override { Engine::Runtime::Reset(); }
};

// What one dot did, frame by frame, over a walk's five dots at 30 frames a second.
struct Trace {
    int firstGrowth = 0;  // frame number; 0: never grew
    int growing = 0;
    int shrinking = 0;
    float last = -1.0f;
};

TEST_F(PlayerPathDots, EachDotGrowsInItsTurnAndAllButTheLastShrinkToExactlyZero) {
    constexpr int DOTS = 5;
    std::vector<PlayerPathBehaviour*> dots;
    for (int i = 0; i < DOTS; ++i) {
        auto* dot = Engine::GameObject::Create("Dot")->AddComponent<PlayerPathBehaviour>();
        dot->Init(i, i == DOTS - 1);
        EXPECT_EQ(dot->transform()->localScale(), (Engine::Vector3{0, 0, 0}));
        dots.push_back(dot);
    }
    std::vector<Trace> traces(DOTS);
    for (int frame = 1; frame <= 45; ++frame) {
        // Taken before the step, so growth and shrinking are judged over exactly one frame; a
        // frame that leaves the scale alone counts as neither.
        std::vector<float> before;
        for (auto* dot : dots) before.push_back(dot->transform()->localScale().x);
        Engine::Runtime::Step();
        for (int i = 0; i < DOTS; ++i) {
            const Engine::Vector3 s = dots[i]->transform()->localScale();
            EXPECT_EQ(s.x, s.y);
            EXPECT_EQ(s.x, s.z);
            if (s.x > before[i]) {
                if (traces[i].firstGrowth == 0) traces[i].firstGrowth = frame;
                ++traces[i].growing;
            } else if (s.x < before[i]) {
                ++traces[i].shrinking;
            }
            traces[i].last = s.x;
        }
    }
    struct Expected {
        int firstGrowth;  // 0.07 s a step: frames at 1/30 s whose time first exceeds it
        int shrinking;
        float last;
    };
    // Dot 1 waits 0.07 s: frame 2 ends at 0.067 s and frame 3 at 0.1 s, so it first grows on frame
    // 3. The last dot does not wait for its index and keeps its full size.
    const Expected expected[DOTS] = {{1, 10, 0.0f}, {3, 10, 0.0f}, {5, 10, 0.0f}, {7, 10, 0.0f}, {1, 0, 1.0f}};
    for (int i = 0; i < DOTS; ++i) {
        SCOPED_TRACE(testing::Message() << "dot " << i);
        EXPECT_EQ(traces[i].firstGrowth, expected[i].firstGrowth);
        EXPECT_EQ(traces[i].growing, 10);
        EXPECT_EQ(traces[i].shrinking, expected[i].shrinking);
        // The shrink has to land on zero itself, so no tolerance is given here; full size may
        // carry rounding.
        if (expected[i].last == 0.0f) {
            EXPECT_EQ(traces[i].last, 0.0f);
        } else {
            EXPECT_NEAR(traces[i].last, expected[i].last, 1e-5f);
        }
    }
}

}  // namespace
