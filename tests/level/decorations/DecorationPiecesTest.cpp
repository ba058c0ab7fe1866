// Decorations, fluids and valves on the 5x5 level, stepped at exact 1/30 s frames.
#include "gamestate/commands/level/StateCommands.h"
#include "level/decorations/LevelDecorationBehaviour.h"
#include "level/decorations/LevelFluidBehaviour.h"
#include "level/decorations/LevelFluidValveBehaviour.h"
#include "level/puzzles/LevelSocketPuzzleCombinationLockBehaviour.h"
#include "tests/level/PuzzleTestSupport.h"

namespace LevelTest {
namespace {

using namespace Game::Level::Components;
using Strings = std::vector<std::string>;

using DecorationPiecesTest = PuzzleFixture;

TEST_F(DecorationPiecesTest, TheStateIndexIsClampedAndWrittenBack) {
    // There are three states, so the valid indices are 0 to 2: a saved 7 becomes 2 and a saved -1
    // becomes 0.
    for (auto [saved, applied] : {std::pair{7, 2}, std::pair{-1, 0}}) {
        Reset();
        SetUp();
        auto* decoration = Place<LevelDecorationBehaviour>("Deco", {0, 0, 0});
        decoration->UID = "Deco";
        decoration->Content = std::make_shared<ContentDecoration>("Deco");
        decoration->Content->StateIndex = saved;
        // Each state's yaw is 90 times its index, so the rotation reveals which state was applied.
        for (float yaw : {0.0f, 90.0f, 180.0f}) {
            DecorationState state;
            state.Rotation = {0.0f, yaw, 0.0f};
            decoration->DecorationStates.push_back(state);
        }
        Step();
        EXPECT_EQ(decoration->Content->StateIndex, applied);
        EXPECT_NEAR(decoration->transform()->eulerAngles().y, 90.0f * static_cast<float>(applied), 0.01f)
            << "applied at once on a load";
    }
}

TEST_F(DecorationPiecesTest, APathOfDistancesTwoOneOneAtSpeedHalfTakesOneThenHalfThenHalfSecond) {
    auto* decoration = Place<LevelDecorationBehaviour>("Deco", {0, 0, 0});
    decoration->UID = "Deco";
    decoration->Content = std::make_shared<ContentDecoration>("Deco");
    Engine::GameObject* pathObject = Engine::GameObject::Create("Path");
    auto* path = pathObject->AddComponent<LevelDecorationPathBehaviour>();
    // The speed acts as seconds per unit of distance: the legs of length 2, 1 and 1 take 1, 0.5
    // and 0.5 s.
    path->Speed = 0.5f;
    // The waypoints are children of the path object, visited in the order they are created; the
    // first leg starts from the decoration's own position.
    for (Engine::Vector3 p : {Engine::Vector3{2, 0, 0}, Engine::Vector3{2, 0, 1}, Engine::Vector3{3, 0, 1}}) {
        Engine::GameObject* waypoint = Engine::GameObject::Create("Waypoint", pathObject->transform());
        waypoint->transform()->SetPosition(p);
    }
    decoration->DecorationStates.resize(2);
    decoration->DecorationStates[1].LevelDecorationPath = Engine::Handle<LevelDecorationPathBehaviour>(path);
    decoration->DecorationStates[1].Rotation = {0, 90, 0};  // not applied on a path
    Step();

    // The command does its work on construction, so a temporary is enough.
    Commands::Level::DecorationSetStateCommand{*decoration->Content, 1, decoration};
    auto x = [&] { return decoration->transform()->position().x; };
    auto z = [&] { return decoration->transform()->position().z; };
    // Half of the first leg's time has passed. Constant speed would give x = 1, so a smaller value
    // shows the slow start.
    Step(15);
    EXPECT_GT(x(), 0.0f);
    EXPECT_LT(x(), 1.0f) << "eases in over the first segment";
    Step(15);  // 1.0 s
    EXPECT_NEAR(x(), 2.0f, 1e-5f);
    EXPECT_NEAR(z(), 0.0f, 1e-5f);
    Step(15);  // 1.5 s
    EXPECT_NEAR(z(), 1.0f, 1e-5f);
    EXPECT_NEAR(x(), 2.0f, 1e-5f);
    Step(15);  // 2.0 s
    EXPECT_FLOAT_EQ(x(), 3.0f);
    EXPECT_NEAR(decoration->transform()->eulerAngles().y, 0.0f, 0.01f);
}

TEST_F(DecorationPiecesTest, ASecondStateChangeStopsTheFirstTweensWhereTheyAre) {
    auto* decoration = Place<LevelDecorationBehaviour>("Deco", {0, 0, 0});
    decoration->UID = "Deco";
    decoration->Content = std::make_shared<ContentDecoration>("Deco");
    auto* far = Place<LevelGridPointBehaviour>("Far", {4, 0, 0});
    auto* near = Place<LevelGridPointBehaviour>("Near", {0, 0, 2});
    decoration->DecorationStates.resize(3);
    decoration->DecorationStates[1].TilePosition = Engine::Handle<LevelGridPointBehaviour>(far);
    decoration->DecorationStates[2].TilePosition = Engine::Handle<LevelGridPointBehaviour>(near);
    Step();
    Commands::Level::DecorationSetStateCommand{*decoration->Content, 1, decoration};
    EXPECT_EQ(decoration->Content->TileX, 4) << "the record's tile moves at once";
    Step(10);
    const float stoppedAt = decoration->transform()->position().x;
    // These two must hold for the test to mean anything: the first move has to be under way when
    // the second change arrives.
    ASSERT_GT(stoppedAt, 0.0f);
    ASSERT_LT(stoppedAt, 4.0f);
    Commands::Level::DecorationSetStateCommand{*decoration->Content, 2, decoration};
    // A first tween left running would go on pulling x towards 4, so ending at exactly x = 0 and z
    // = 2 shows that only the second one was still acting.
    Step(30);
    EXPECT_FLOAT_EQ(decoration->transform()->position().x, 0.0f);
    EXPECT_FLOAT_EQ(decoration->transform()->position().z, 2.0f);
}

TEST_F(DecorationPiecesTest, AValveChangesFluidsAndWalkabilityAtOnceAndTheSurfaceFollowsOneSecondLater) {
    auto* valve = Place<LevelFluidValveBehaviour>("Valve", {0, 0, 0});
    valve->UID = "Valve";
    valve->Content = std::make_shared<ContentFluidValve>("Valve");
    valve->Content->FluidStates = std::vector<ContentFluidValveSetting>{{0.0f}, {0.3f}};
    Engine::GameObject* holder = Engine::GameObject::Create("Holder");
    // The valve moves this holder, and the fluid below it follows as a child, while the fluid's
    // own record takes the new height separately.
    valve->FluidHolder = Engine::Handle<Engine::GameObject>(holder);
    Engine::GameObject* fluidObject = Engine::GameObject::Create("Fluid", holder->transform());
    fluidObject->transform()->SetPosition({3, 0, 3});
    auto* fluid = fluidObject->AddComponent<LevelFluidBehaviour>();
    fluid->UID = "Fluid";
    fluid->Content = std::make_shared<ContentFluid>("Fluid");
    Step();
    EXPECT_TRUE(WalkableAt(3, 3));

    // No frame is stepped before the next two checks, so the record and the walkable map must
    // change within this call, long before the visible surface moves.
    valve->SetToState(1);
    EXPECT_FLOAT_EQ(fluid->Content->FluidHeight, 0.3f);
    EXPECT_FALSE(WalkableAt(3, 3)) << "the surface above the floor blocks at once";
    Step(29);
    EXPECT_EQ(holder->transform()->position().y, 0.0f) << "the surface waits a second";
    // Frame 30 ends the wait and moves twice, and frame 31 moves once more: 3 * 0.015 = 0.045.
    Step(2);
    const float moving = holder->transform()->position().y;
    EXPECT_GT(moving, 0.0f);
    // 0.015 a step: the wait ends in the routines step and the first step's end-of-frame wait
    // resumes in the same frame, so the first frame moves twice.
    EXPECT_NEAR(moving, 0.045f, 1e-6f);
    Step();
    EXPECT_NEAR(holder->transform()->position().y - moving, 0.015f, 1e-6f);
    // The full rise takes 0.3 / 0.015 = 20 moves, and four are done, so 30 frames are more than
    // enough for the rest.
    Step(30);
    // Exact equality is intended: the height must end on the target itself and not on a sum of
    // steps with rounding error.
    EXPECT_EQ(holder->transform()->position().y, 0.3f) << "exactly on the target";
    EXPECT_FALSE(valve->IsAnimating());

    valve->SetToState(0);  // one way and used: refused
    EXPECT_EQ(valve->Content->CurrentStateIndex, 1);
    // The one-way rule has to be lifted first, or the next call would be refused for that reason
    // and the index check would not be reached.
    valve->Content->IsOneWay = false;
    valve->SetToState(5);
    EXPECT_EQ(valve->Content->CurrentStateIndex, 1) << "an index outside the list is refused";
    EXPECT_TRUE(recorder.ErrorMentions("has no fluid state 5"));
    // Lowering the fluid frees the tile at once as well, again without a frame in between.
    valve->SetToState(0);
    EXPECT_TRUE(WalkableAt(3, 3));
}

TEST_F(DecorationPiecesTest, CombinationLockRules) {
    // Builds the same lock twice over, with a new record in which both combinations are locked.
    // The shared UID is what lets the second lock get the first one's progress back.
    auto make = [&] {
        auto* lock = Place<LevelSocketPuzzleCombinationLockBehaviour>("Lock", {1, 0, 1});
        lock->UID = "Lock";
        lock->Content = std::make_shared<ContentSocketPuzzle>("Lock");
        lock->Content->ContentSocketPuzzleData =
            std::vector<ContentSocketPuzzleData>{{std::string("012"), false}, {std::string("777"), false}};
        lock->CombinationsData.push_back({std::string("012"), {Engine::Handle<Game::Level::LevelActions::LevelActionBase>(Action("first"))}});
        lock->CombinationsData.push_back({std::string("012"), {Engine::Handle<Game::Level::LevelActions::LevelActionBase>(Action("second"))}});
        // The text "12" equals "012" as a number but not as text, so its action must stay out of
        // the journal.
        lock->CombinationsData.push_back({std::string("12"), {Engine::Handle<Game::Level::LevelActions::LevelActionBase>(Action("short"))}});
        return lock;
    };
    auto* lock = make();
    Step();
    EXPECT_FALSE(lock->IsFinished());
    lock->Unlock("012");
    EXPECT_EQ(TakeJournal(), (Strings{"first", "second"})) << "duplicate designer entries both run, exact text";
    EXPECT_TRUE((*lock->Content->ContentSocketPuzzleData)[0].IsUnlocked);
    // "777" is still locked, and the lock is only finished once each combination in the record is
    // unlocked.
    EXPECT_FALSE(lock->IsFinished());

    // The first lock has to be gone before a second one with the same UID is placed.
    Engine::DestroyImmediate(lock->gameObject());
    auto* again = make();
    Step();
    EXPECT_TRUE((*again->Content->ContentSocketPuzzleData)[0].IsUnlocked) << "kept across re-entry";
    (*again->Content->ContentSocketPuzzleData)[1].IsUnlocked = true;
    EXPECT_TRUE(again->IsFinished());
    again->Content->ContentSocketPuzzleData->clear();
    EXPECT_TRUE(again->IsFinished()) << "an empty list is finished";
}

}  // namespace
}  // namespace LevelTest
