// The butterfly flies between random points of its box and turns when it passes its target.
#include "engine/Random.h"
#include "level/decorations/DecorationButterfly.h"
#include "tests/level/LevelTestSupport.h"

namespace LevelTest {
namespace {

using Game::Level::Components::DecorationButterfly;

using ButterflyTest = LevelFixture;

TEST_F(ButterflyTest, TargetsStayInTheBoxAndANewOneComesOnTheFirstFrameTheDistanceGrows) {
    // A fixed seed makes the random targets, and with them the number of turns, the same on each
    // run.
    Engine::Random::Seed(7);
    auto* butterfly = Place<DecorationButterfly>("Butterfly", {2, 0, 2});
    butterfly->UID = "butterfly";
    butterfly->Radius = 2.0f;
    butterfly->Speed = 1.5f;
    Engine::GameObject* holder = Engine::GameObject::Create("Holder", butterfly->transform());
    butterfly->ButterflyHolder = holder;
    Step();
    int turns = 0;
    Engine::Vector3 target = butterfly->_targetPosition;
    float last = butterfly->_lastDistance;
    for (int frame = 0; frame < 300; ++frame) {
        Step();
        const Engine::Vector3 at = holder->transform()->localPosition();
        const Engine::Vector3 now = butterfly->_targetPosition;
        EXPECT_LE(std::abs(now.x), 1.0f);
        EXPECT_LE(std::abs(now.z), 1.0f);
        EXPECT_LE(std::abs(now.y), 0.5f);
        if (now != target) {
            ++turns;
            // The old target is measured from the new position: being farther from it than on the
            // frame before is what triggers the turn.
            EXPECT_GT(Engine::Vector3::Distance(target, at), last) << "turned only after passing, frame " << frame;
            EXPECT_FLOAT_EQ(butterfly->_speedVector.Magnitude(), 1.5f);
        } else {
            EXPECT_LE(butterfly->_lastDistance, last) << frame;
        }
        target = now;
        last = butterfly->_lastDistance;
    }
    // In 300 frames the butterfly covers 1.5 * 10 = 15 units. The box is 2 by 1 by 2, so its
    // longest leg is the diagonal of 3 units, and even such legs with a little overshoot give at
    // least four turns.
    EXPECT_GT(turns, 3);
}

}  // namespace
}  // namespace LevelTest
