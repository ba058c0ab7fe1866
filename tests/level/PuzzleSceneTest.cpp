// The packaged puzzle level run through the game's own start-up and scene flow, driven by the
// content commands and components (the actors' moves are reproduced by hand): the laser opens
// its door, lever and plate open the condition's door, the lock drains the valve, the corner
// area switches the keeper, and the results survive leaving and re-entering the level.
#include <cmath>
#include <string>

#include "engine/scene/SceneManager.h"
#include "frame/Utils/TilePos.h"
#include "gamestate/commands/level/DraggableCommands.h"
#include "gamestate/commands/level/LaserCommands.h"
#include "gamestate/commands/level/PlayerMoveCommand.h"
#include "gamestate/models/Models.h"
#include "level/components/LevelDoorBehaviour.h"
#include "level/components/LevelPlayerBehaviour.h"
#include "level/conditions/LevelConditionBehaviour.h"
#include "level/core/LevelManager.h"
#include "level/decorations/LevelDecorationBehaviour.h"
#include "level/decorations/LevelFluidValveBehaviour.h"
#include "level/draggables/LevelDraggableBehaviour.h"
#include "level/lasers/LevelLaserBeamSenzorBehaviour.h"
#include "level/lasers/LevelLaserMirrorBehaviour.h"
#include "level/npcs/LevelNPCBehaviour.h"
#include "level/puzzles/LevelSocketPuzzleCombinationLockBehaviour.h"
#include "level/triggers/LevelTriggerLeverBehaviour.h"
#include "engine/render/LineRenderer.h"
#include "engine/Time.h"
#include "look/effects/AnimationFloatingMarker.h"
#include "look/scene/AssetCustomAnimationWater.h"
#include "look/scene/RopeHandler.h"
#include "tests/level/LevelFlowFixture.h"

namespace GameFlow {
namespace {

using Game::Level::LevelManager;
using namespace Game::Level::Components;

class PuzzleScene : public LevelFlowTest {
protected:
    void Enter() {
        EnterLevel("puzzles_01");
        Step();
    }
    // The grid is refreshed before the node is read, so the answer follows the content as it
    // stands now, even when no frame has been stepped since a change.
    static bool WalkableAt(int x, int y) {
        Hub()->UpdateWalkableData();
        return AppContext::Models->LevelsModel->CurrentLevel->GetAStarGrid()->GetNode(x, y)->IsWalkable;
    }
    // A missing door reads as closed. A true result therefore also proves that the door exists,
    // while a false one does not.
    static bool DoorOpen(const std::string& name) {
        auto* door = Named<LevelDoorBehaviour>(name);
        return door != nullptr && door->Content->IsOpened;
    }
};

TEST_F(PuzzleScene, TurningTheMirrorSendsTheFilteredBeamToTheSensorAndOpensTheDoor) {
    Enter();
    auto* mirror = Named<LevelLaserMirrorBehaviour>("LaserMirror");
    auto* senzor = Named<LevelLaserBeamSenzorBehaviour>("LaserSenzor");
    ASSERT_NE(mirror, nullptr);
    ASSERT_NE(senzor, nullptr);
    EXPECT_FALSE(senzor->IsActivatedByBeam()) << "the mirror faces away at first";
    EXPECT_FALSE(DoorOpen("LaserDoor"));

    // What the rotate action does: one step on, the yaw, then the actor-moved report.
    Commands::Level::LaserMirrorRotateCommand{*mirror->Content, RotationSide::FRONT};
    // The command is given only the record, so the component has to be brought in line with it
    // before the hub hears of the move.
    mirror->RefreshRotation();
    Hub()->OnActorMoved(mirror);
    EXPECT_TRUE(senzor->IsActivatedByBeam());
    // This stops the test when the list is empty, because front() on the next line needs an
    // element.
    ASSERT_EQ(senzor->GetActiveLasers().size(), 1u);
    EXPECT_EQ(senzor->GetActiveLasers().front()->LaserBeamType, LaserBeamType::GREEN) << "through the filter";
    EXPECT_TRUE(DoorOpen("LaserDoor"));
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(PuzzleScene, LeverAndPlateFeedTheConditionWhichOpensItsDoorAndTheBoatSails) {
    Enter();
    auto* lever = Named<LevelTriggerLeverBehaviour>("Lever");
    auto* block = Named<LevelDraggableBehaviour>("Block");
    auto* boat = Named<LevelDecorationBehaviour>("Boat");
    ASSERT_NE(lever, nullptr);
    ASSERT_NE(block, nullptr);
    lever->InteractUse();
    EXPECT_FALSE(DoorOpen("ConditionDoor")) << "the plate is still up";
    // The boat's state changes with the lever alone, while the door still waits for the plate.
    EXPECT_EQ(boat->Content->StateIndex, 1);
    Step(60);
    EXPECT_NEAR(boat->transform()->position().x, 6.0f, 1e-4f) << "the boat followed its path";

    // What a drag does: the record and the object move, then the actor-moved report.
    Commands::Level::DraggableMoveCommand{3, 2, 4, 2, *block->Content, nullptr};
    // Tile x is world x and tile y is world z, so tile (4, 2) of the command is position {4, 0,
    // 2}. The two must agree before the report.
    block->transform()->SetPosition({4, 0, 2});
    Hub()->OnActorMoved(block);
    EXPECT_TRUE(DoorOpen("ConditionDoor"));
    EXPECT_TRUE(Named<LevelConditionBehaviour>("Condition")->Content->IsUsedAtLeastOnce);

    // Left and entered again: the condition stays fired, the door open.
    AppContext::StartGameLevel("demo_01", false, -1);
    // From here objects are looked up by name again; lever, block and boat were taken from the
    // first visit and are not used after the level is left.
    ASSERT_TRUE(StepUntil([] { return Ready("demo_01"); }));
    AppContext::StartGameLevel("puzzles_01", false, -1);
    ASSERT_TRUE(StepUntil([] { return Ready("puzzles_01"); }));
    EXPECT_TRUE(DoorOpen("ConditionDoor"));
    EXPECT_TRUE(Named<LevelConditionBehaviour>("Condition")->Content->IsUsedAtLeastOnce);
    EXPECT_EQ(Named<LevelDecorationBehaviour>("Boat")->Content->StateIndex, 1);
}

TEST_F(PuzzleScene, TheLockDrainsTheValveAndTheFloodedTilesCanBeWalkedAtOnce) {
    Enter();
    auto* lock = Named<LevelSocketPuzzleCombinationLockBehaviour>("CombinationLock");
    auto* valve = Named<LevelFluidValveBehaviour>("Valve");
    ASSERT_NE(lock, nullptr);
    ASSERT_NE(valve, nullptr);
    EXPECT_FALSE(WalkableAt(6, 0));
    EXPECT_FALSE(WalkableAt(6, 1));
    // As numbers "42" and "042" would be equal; only a comparison of the text tells them apart.
    lock->Unlock("42");
    EXPECT_EQ(valve->Content->CurrentStateIndex, 0) << "text compare: leading zeros count";
    lock->Unlock("042");
    EXPECT_EQ(valve->Content->CurrentStateIndex, 1);
    // No frame is stepped between the unlock and these two checks, so the tiles must open with the
    // valve's state and not at the end of its animation.
    EXPECT_TRUE(WalkableAt(6, 0));
    EXPECT_TRUE(WalkableAt(6, 1));
    EXPECT_TRUE(lock->IsFinished());
    // Waits at most 120 frames for the fluid to settle. The height check below is what decides, as
    // the result of the wait is not looked at.
    StepUntil([&] { return !valve->IsAnimating(); }, 120);
    EXPECT_EQ(valve->FluidHolder->transform()->position().y, 0.0f);
}

TEST_F(PuzzleScene, ThePoolsFlowRunsBackWhenTheLockDrainsItTheRopeHangsAndTheLocksMarkerBobs) {
    Enter();
    auto* flow = Named<Game::Look::AssetCustomAnimationWater>("PoolFlow");
    ASSERT_NE(flow, nullptr);
    ASSERT_NE(flow->WaterMaterialInstace, nullptr) << "set to its state at the level's start";
    // Kept so that the later reads look at the very material the surface is drawn with, which the
    // loop below confirms.
    const auto water = flow->WaterMaterialInstace;
    EXPECT_EQ(water->GetFloat("_FlowHandle"), 0.0f) << "never played yet: both at 0";
    for (const char* surface : {"Surface"}) EXPECT_EQ(Named<Engine::MeshRenderer>(surface)->sharedMaterial(), water);
    Named<LevelSocketPuzzleCombinationLockBehaviour>("CombinationLock")->Unlock("042");
    Step(3);
    const float early = water->GetFloat("_FlowHandle");
    // The handle runs from -0.25 to 1.25, so its middle is 0.5. Three frames after the unlock it
    // must still be in the lower half, which shows that the run began at the low end.
    EXPECT_GT(early, -0.25f);
    EXPECT_LT(early, 0.5f) << "from -0.25 up";
    Step(70);
    // After 73 frames in all the run is over and the two values rest at opposite ends, the handle
    // at 1.25 and the direction at -0.25.
    EXPECT_FLOAT_EQ(water->GetFloat("_FlowHandle"), 1.25f);
    EXPECT_FLOAT_EQ(water->GetFloat("_FlowDirection"), -0.25f);

    auto* rope = Named<Game::Look::RopeHandler>("Rope");
    ASSERT_NE(rope, nullptr);
    // Points 0, 4 and 7 are read below, so the count has to be right before going on.
    ASSERT_EQ(rope->LR->positionCount(), 8);
    EXPECT_FLOAT_EQ(rope->LR->GetPosition(0).y, 1.3f);
    EXPECT_LT(rope->LR->GetPosition(4).y, 1.0f) << "it sags in the middle";
    EXPECT_FLOAT_EQ(rope->LR->GetPosition(7).x, 3.0f);

    auto* marker = Named<Game::Look::AnimationFloatingMarker>("LockMarker");
    ASSERT_NE(marker, nullptr);
    // The expected height is worked out from the engine's clock as the last frame left it, so no
    // step may come between that frame and this check. The marker stays within 0.1 of its origin
    // and repeats about every 3.14 s.
    EXPECT_NEAR(marker->transform()->localPosition().y, 0.1f * std::sin(2.0f * static_cast<float>(Engine::Time::time)), 1e-5f)
        << "the lock's marker bobs over it";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(PuzzleScene, TheCornerAreaSwitchesTheKeeperWhoPaysOnce) {
    Enter();
    auto* keeper = Named<LevelNPCBehaviour>("Keeper");
    auto* player = Hub()->GetPlayer();
    ASSERT_NE(keeper, nullptr);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(keeper->Content->StatesIndex, 0);
    Step(3);  // the area watches from its third frame on
    // The record goes from tile (1, 1) to (6, 4) first, then the transform, then the report to the
    // hub, the same order as for the dragged block.
    Commands::Level::PlayerMoveCommand(1, 1, 6, 4, *player->Content);
    player->transform()->SetPosition({6, 0, 4});
    Hub()->OnActorMoved(player);
    EXPECT_EQ(keeper->Content->StatesIndex, 1);
    // Read after the switch and before the first close, so the difference is only what the closes
    // pay.
    const double coins = AppContext::Models->PlayerModel->GetMaterialCountInInventory(100);
    keeper->OnSpeechPopupClose();  // the end of a talk (the popup is the user interface's)
    keeper->OnSpeechPopupClose();
    // Two closes and one payment of 20; a keeper who paid on each close would give 40.
    EXPECT_EQ(AppContext::Models->PlayerModel->GetMaterialCountInInventory(100), coins + 20.0);
}

}  // namespace
}  // namespace GameFlow
