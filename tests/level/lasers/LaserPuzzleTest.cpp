// Laser sources, mirrors, filters and sensors on the 5x5 level: beams traced through the hub,
// chains built and torn down synchronously, the sensor's one-beam rule and the guards.
#include "engine/GameObject.h"
#include "tests/level/PuzzleTestSupport.h"

namespace LevelTest {
namespace {

using namespace Game::Level::Components;
using Strings = std::vector<std::string>;

using LaserPuzzleTest = PuzzleFixture;

// Source on (0, 2) facing FRONT shooting RIGHT, a mirror on (3, 2), a sensor on (3, 4).
TEST_F(LaserPuzzleTest, ABeamTurnedByAMirrorLightsTheSensorAndTurningTheMirrorDarksIt) {
    auto* source = Source("Source", 0, 2, Side::FRONT, {Beam(Side::RIGHT, Colour::RED)});
    auto* mirror = Mirror("Mirror", 3, 2, Side::FRONT);  // faces FRONT and LEFT: RIGHT-going beams leave FRONT
    auto* senzor = Senzor("Senzor", 3, 4, {Colour::RED});
    Ready();
    ASSERT_EQ(source->BeamCount(), 1u);
    LaserBeamBehaviour* beam = source->GetBeam(Side::RIGHT);
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(beam->GetRotationSide(), Side::RIGHT);
    EXPECT_EQ(dynamic_cast<LevelLaserMirrorBehaviour*>(beam->GetTarget()), mirror);
    LaserBeamBehaviour* reflection = mirror->GetOutput(beam);
    ASSERT_NE(reflection, nullptr);
    EXPECT_EQ(reflection->GetRotationSide(), Side::FRONT);
    EXPECT_EQ(reflection->LaserBeamType, Colour::RED);
    EXPECT_TRUE(senzor->IsActivatedByBeam());
    EXPECT_EQ(TakeJournal(), (Strings{"Senzor on RED"}));

    // An unchanged re-trace keeps the reflection object and runs nothing.
    hub->OnActorMoved(nullptr);
    EXPECT_EQ(mirror->GetOutput(beam), reflection);
    EXPECT_TRUE(TakeJournal().empty());

    // Turned to RIGHT (faces RIGHT and FRONT): the beam strikes the back.
    mirror->Content->Rotation = Side::RIGHT;
    mirror->RefreshRotation();
    hub->OnActorMoved(nullptr);
    const Engine::Handle<LaserBeamBehaviour> dropped(reflection);
    EXPECT_EQ(mirror->GetOutput(beam), nullptr);
    EXPECT_FALSE(senzor->IsActivatedByBeam());
    EXPECT_EQ(TakeJournal(), (Strings{"Senzor off RED"}));
    Step();  // the dropped reflection goes at the end of the frame
    EXPECT_FALSE(dropped);
    EXPECT_EQ(source->GetBeam(Side::RIGHT), beam);
}

TEST_F(LaserPuzzleTest, ForceRefreshAllMakesALitSensorLeaveThenEnterAndDoesNothingDuringAPush) {
    auto* source = Source("Source", 0, 1, Side::RIGHT, {Beam(Side::FRONT, Colour::GREEN)});  // world RIGHT
    Senzor("Senzor", 4, 1, {Colour::GREEN});
    Ready();
    EXPECT_EQ(TakeJournal(), (Strings{"Senzor on GREEN"}));
    source->ForceRefreshAll();
    EXPECT_EQ(TakeJournal(), (Strings{"Senzor off GREEN", "Senzor on GREEN"}));

    LaserBeamBehaviour* before = source->GetBeam(Side::FRONT);
    source->MovingStart();
    source->Content->Rotation = Side::BACK;
    source->ForceRefreshAll();
    EXPECT_EQ(source->GetBeam(Side::FRONT), before);
    EXPECT_TRUE(TakeJournal().empty());
    source->MovingEnd();
}

TEST_F(LaserPuzzleTest, AFilterRecoloursByItsFirstMatchingRuleAndKeepsItsDirectionWhenTurned) {
    Source("Red", 0, 1, Side::FRONT, {Beam(Side::RIGHT, Colour::RED)});
    Source("White", 0, 3, Side::FRONT, {Beam(Side::RIGHT, Colour::WHITE)});
    const std::vector<LaserFilterData> rules{{false, Colour::RED, Colour::GREEN}, {true, Colour::WHITE, Colour::BLUE}};
    auto* lower = Filter("Lower", 2, 1, Side::FRONT, rules);
    Filter("Upper", 2, 3, Side::LEFT, rules);
    Senzor("LowerSenzor", 4, 1, {Colour::GREEN, Colour::BLUE});
    Senzor("UpperSenzor", 4, 3, {Colour::GREEN, Colour::BLUE});
    Ready();
    auto lit = TakeJournal();
    std::sort(lit.begin(), lit.end());
    EXPECT_EQ(lit, (Strings{"LowerSenzor on GREEN", "UpperSenzor on BLUE"}));

    lower->Content->Rotation = Side::BACK;
    lower->RefreshRotation();
    hub->OnActorMoved(nullptr);
    EXPECT_TRUE(TakeJournal().empty()) << "the output still leaves RIGHT";
    Step();
}

TEST_F(LaserPuzzleTest, ASensorTakesOneBeamAtATimeAndIgnoresBeamsWhileInactive) {
    // Two sources aim at the sensor on (2, 2): from the left and from below.
    auto* left = Source("Left", 0, 2, Side::FRONT, {Beam(Side::RIGHT, Colour::RED)});
    Source("Below", 2, 0, Side::FRONT, {Beam(Side::FRONT, Colour::BLUE)});
    auto* senzor = Senzor("Senzor", 2, 2, {Colour::RED, Colour::BLUE});
    Ready();
    EXPECT_EQ(TakeJournal(), (Strings{"Senzor on RED"}));
    ASSERT_EQ(senzor->GetActiveLasers().size(), 1u);

    // The first leaves: the sensor goes dark, and the other beam is taken at its next trace,
    // within the same event.
    left->Content->LaserSourceData->front().IsActive = false;
    left->ForceRefreshAll();
    EXPECT_EQ(TakeJournal(), (Strings{"Senzor off RED"}));
    hub->OnActorMoved(nullptr);
    EXPECT_EQ(TakeJournal(), (Strings{"Senzor on BLUE"}));

    // Inactive: neither arrivals nor departures count.
    senzor->Content->IsActive = false;
    left->Content->LaserSourceData->front().IsActive = true;
    left->ForceRefreshAll();
    hub->OnActorMoved(nullptr);
    EXPECT_TRUE(TakeJournal().empty());
    Step();
}

TEST_F(LaserPuzzleTest, ABeamEndsBeforeATileOneHigherAndOnASourceWithoutTarget) {
    Level().ChangeGridPointHeight(3 + 2 * Size, 1.0f, "Wall");
    auto* source = Source("Source", 0, 2, Side::FRONT, {Beam(Side::RIGHT, Colour::YELLOW)});
    Senzor("Behind", 4, 2, {Colour::YELLOW});
    auto* other = Source("Other", 2, 0, Side::FRONT, {Beam(Side::FRONT, Colour::YELLOW)});
    Source("Blocker", 2, 4, Side::FRONT, {});
    Ready();
    EXPECT_TRUE(TakeJournal().empty());
    LaserBeamBehaviour* beam = source->GetBeam(Side::RIGHT);
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(beam->GetTarget(), nullptr);
    EXPECT_FLOAT_EQ(beam->PointB->position().x, 3.0f) << "ends on the first tile that stopped it";
    EXPECT_EQ(beam->LineRenderer->endColor.a, 0.0f) << "fades out without a target";
    EXPECT_EQ(other->GetBeam(Side::FRONT)->GetTarget(), nullptr) << "a source is never a target";
}

// A sensor whose arrival rebuilds the very source that lights it would recurse for ever; the
// rebuild waits for the running one and gives up after a few rounds.
TEST_F(LaserPuzzleTest, ASensorThatRebuildsItsOwnSourceDoesNotRecurseWithoutEnd) {
    auto* source = Source("Source", 0, 2, Side::FRONT, {Beam(Side::RIGHT, Colour::RED)});
    auto* senzor = Senzor("Senzor", 4, 2, {Colour::RED});
    Engine::Handle<LevelLaserSourceBehaviour> handle(source);
    auto* special = dynamic_cast<Game::Level::LevelActions::LevelActionLaserSenzorByLaserType*>(
        senzor->LevelActionsSpecials.front().Get());
    special->LevelActionLaserSenzorData.front().ActionsOnEnter.emplace_back(Action("rebuild", [handle] {
        if (auto* s = handle.Get()) s->ForceRefreshAll();
    }));
    Ready();
    EXPECT_TRUE(recorder.ErrorMentions("kept rebuilding its own beams"));
    EXPECT_EQ(source->BeamCount(), 1u);
    Step();
}

TEST_F(LaserPuzzleTest, DestroyingAPieceInTheMiddleOfAChainIsSafe) {
    auto* source = Source("Source", 0, 2, Side::FRONT, {Beam(Side::RIGHT, Colour::RED)});
    auto* mirror = Mirror("Mirror", 3, 2, Side::FRONT);
    Senzor("Senzor", 3, 4, {Colour::RED});
    Ready();
    TakeJournal();
    Engine::DestroyImmediate(mirror->gameObject());
    hub->SetWalkableDirty(false);
    hub->OnActorMoved(nullptr);
    source->ForceRefreshAll();
    Step(2);
    ASSERT_NE(source->GetBeam(Side::RIGHT), nullptr);
    EXPECT_EQ(source->GetBeam(Side::RIGHT)->GetTarget(), nullptr);
}

}  // namespace
}  // namespace LevelTest
