// The laser turn on the held piece's queue, on real pieces: a mirror only turns and the hub's
// re-trace lights the sensor; a source re-traces its own beams at once.
#include "actors/actions/DragSmallActions.h"
#include "engine/GameObject.h"
#include "tests/level/PuzzleTestSupport.h"

namespace LevelTest {
namespace {

using namespace Game::Level::Components;
using Game::Level::Actors::Actions::ActionLaserRotate;
using Strings = std::vector<std::string>;

using LaserRotateAction = PuzzleFixture;

void Turn(Game::Level::Actors::ActorLaser* piece) {
    auto& queue = piece->GetActionQueue();
    queue.AddToQueue(std::make_shared<ActionLaserRotate>(piece));
    queue.StartActionInQueue();
}

TEST_F(LaserRotateAction, TurningAMirrorFromLeftToFrontSendsTheBeamToTheSensor) {
    Source("Source", 0, 2, Side::FRONT, {Beam(Side::RIGHT, Colour::RED)});
    auto* mirror = Mirror("Mirror", 3, 2, Side::LEFT);  // RIGHT-going beams leave BACK
    Senzor("Senzor", 3, 4, {Colour::RED});
    Ready();
    EXPECT_TRUE(TakeJournal().empty());

    Turn(mirror);
    EXPECT_EQ(mirror->Content->Rotation, Side::FRONT);
    EXPECT_NEAR(mirror->transform()->eulerAngles().y, 0.0f, 1e-3f);
    EXPECT_EQ(TakeJournal(), (Strings{"Senzor on RED"}));
    EXPECT_EQ(recorder.Count("DEBUG - ACTION - ActionLaserRotate - Start [Mirror]", false), 1);
    EXPECT_EQ(recorder.Count("DEBUG - ACTION - ActionLaserRotate - Complete [Mirror]", false), 1);
    EXPECT_EQ(mirror->GetActionQueue().GetCurrentAction(), nullptr);
    Step();
}

TEST_F(LaserRotateAction, TurningASourceRebuildsItsBeamsAtOnce) {
    auto* source = Source("Source", 2, 2, Side::LEFT, {Beam(Side::FRONT, Colour::GREEN)});  // world LEFT
    Senzor("Senzor", 2, 4, {Colour::GREEN});
    Ready();
    LaserBeamBehaviour* before = source->GetBeam(Side::FRONT);
    ASSERT_NE(before, nullptr);
    EXPECT_TRUE(TakeJournal().empty());

    Turn(source);
    EXPECT_EQ(source->Content->Rotation, Side::FRONT);
    ASSERT_NE(source->GetBeam(Side::FRONT), nullptr);
    EXPECT_EQ(TakeJournal(), (Strings{"Senzor on GREEN"}));
    Step();
}

}  // namespace
}  // namespace LevelTest
