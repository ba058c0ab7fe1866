/*
 * Runs digs, uses and a camera focus step through a character's action queue on a 3 x 1 level and
 * checks the player's materials, the tile, the animations and the order of the journal. A dig pays
 * its cost and takes its experience when it starts, while the tile's removal and the chest popups
 * come later in the action. Starting the queue does the first part without a frame; the tests then
 * step frames of 1/30 s where timing matters. Each test begins with Start, which gives a known
 * energy and an empty journal.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "actors/actions/ActionCharacterDig.h"
#include "actors/actions/ActionCharacterUseTriggerable.h"
#include "actors/actions/CameraFocusActions.h"
#include "actors/actions/CharacterSmallActions.h"
#include "actors/camera/LevelCamera.h"
#include "level/components/LevelTileBehaviour.h"
#include "tests/actors/TapRulesTestSupport.h"

namespace {

using namespace ActorsTest;
using namespace Game::Level::Actors::Actions;
using Game::Level::Components::DigType;
using Game::Level::Components::LevelTileBehaviour;
using LevelCommandsTest::COFFER;
using LevelCommandsTest::COFFER_CHEST;
using LevelCommandsTest::ENERGY;
using LevelCommandsTest::XP;
using testing::ElementsAre;

class DigAndUse : public LevelActorsFixture {
protected:
    TestCharacter* player = nullptr;
    LevelTileBehaviour* tile = nullptr;

    // The character on (0, 0) with `energy`, a tile of `tileEnergy` on (1, 0).
    void Start(float energy, DigType type = DigType::Default, int tileEnergy = 5) {
        // Start can run twice in one test, so materials left from the first run are dropped before
        // the new level begins.
        sessions.PlayerSession->InventoryMaterials.clear();
        StartLevelWithHub(3, 1);
        auto& model = *AppContext::Models->PlayerModel;
        // Adds the difference to what the model already reports, so the total is exactly `energy`:
        // with 3 held and 10 wanted it adds 7.
        model.AddMaterialToInventory(ENERGY, energy - static_cast<float>(model.GetEnergy()), false, true);
        player = MakeCharacter(0, 0);
        tile = Place<LevelTileBehaviour>("Tile", {1, 0, 0});
        tile->DigType = type;
        Frames(1);
        // Set once the tile has been through a frame. This number is also what a dig of the tile
        // costs.
        tile->SetEnergyOverride(tileEnergy);
        journal.clear();
    }
    // Only queues the dig; the test starts the queue itself, at times after adding a step behind
    // it.
    std::shared_ptr<ActionCharacterDig> Dig(float digTime = 0.5f) {
        auto dig = std::make_shared<ActionCharacterDig>(1, 0, digTime, player, tile);
        player->GetActionQueue().AddToQueue(dig);
        return dig;
    }
    double Amount(int id) const { return AppContext::Models->PlayerModel->GetMaterialCountInInventory(id); }
};

TEST_F(DigAndUse, EnergyEqualToTheCostDigsAndLessOpensThePopupAfterTheQueueMovesOn) {
    // Energy 2 against a cost of 2 digs; 4.5 against 5 does not.
    Start(2.0f, DigType::Default, 2);
    const double xp = Amount(XP);
    Dig();
    player->GetActionQueue().AddToQueue(std::make_shared<ActionCharacterOnComplete>([this] { journal.push_back("next"); }));
    player->GetActionQueue().StartActionInQueue();
    EXPECT_TRUE(tile->Content->IsRemoved);
    EXPECT_DOUBLE_EQ(Amount(ENERGY), 0.0);
    // The dig command's experience and the loot's: twice the tile's energy.
    EXPECT_DOUBLE_EQ(Amount(XP) - xp, 4.0);
    EXPECT_EQ(animations.back(), "Dig");
    EXPECT_NEAR(player->transform()->eulerAngles().y, 90.0f, 0.01f);

    Start(4.5f);
    Dig();
    player->GetActionQueue().AddToQueue(std::make_shared<ActionCharacterOnComplete>([this] { journal.push_back("next"); }));
    player->GetActionQueue().StartActionInQueue();
    // The refused dig completes within the same start call, and the step behind it runs before the
    // popup opens.
    EXPECT_THAT(journal, ElementsAre("next", "out of energy popup"));
    EXPECT_FALSE(tile->Content->IsRemoved);
    EXPECT_DOUBLE_EQ(Amount(ENERGY), 4.5);
    // The refused dig touches the tile neither at its end nor later.
    const Engine::Handle<LevelTileBehaviour> kept(tile);
    Frames(20);
    // The handle would be empty had the tile been destroyed, so the raw pointer may be used after
    // this check.
    ASSERT_TRUE(kept);
    EXPECT_FALSE(tile->GetIsDestroying());
}

TEST_F(DigAndUse, ADugTileIsAnnouncedToTheHubOnce) {
    // A permanent tile stays after its dig, so a second announcement would reach its listeners.
    for (const bool permanent : {true, false}) {
        SCOPED_TRACE(permanent ? "permanent" : "plain");
        Start(10.0f);
        tile->Content->IsPermanent = permanent;
        int announced = 0;
        hub->RegisterOnTileDestroyed([&](LevelTileBehaviour* t) { announced += t == tile ? 1 : 0; });
        Dig();
        player->GetActionQueue().StartActionInQueue();
        RunUntilIdle(player);
        // A few frames beyond the end give a late second notice time to arrive.
        Frames(3);
        EXPECT_EQ(announced, 1);
    }
}

TEST_F(DigAndUse, AHammerTileWaitsItsDelayThenDigsOverTheDigTime) {
    Start(10.0f, DigType::Hammer);
    auto dig = Dig();
    player->GetActionQueue().StartActionInQueue();
    EXPECT_EQ(dig->DigAnimation(), "DigHammer");
    const Engine::Vector3 scale = tile->transform()->localScale();
    Frames(17);  // 0.57 s: the tile untouched
    EXPECT_FALSE(tile->GetIsDestroying());
    EXPECT_EQ(tile->transform()->localScale(), scale);
    // Frame 20 is at 0.67 s, past the hammer's delay of 0.6 s. That delay and the dig time of 0.5
    // s make the 1.1 s checked below, which is 33 frames.
    Frames(3);
    EXPECT_TRUE(tile->GetIsDestroying());
    const int rest = RunUntilIdle(player);
    // Completion at 1.1 s after the start.
    EXPECT_GE(17 + 3 + rest, 33);
    EXPECT_LE(17 + 3 + rest, 34);
}

TEST_F(DigAndUse, ALongFirstFrameEndsTheDigAtOnce) {
    Start(10.0f);
    Dig();
    player->GetActionQueue().StartActionInQueue();
    const Engine::Handle<LevelTileBehaviour> watched(tile);
    // One step of 1 s is longer than the whole 0.5 s dig, so progress goes straight to 1 with no
    // frame between.
    Engine::Runtime::SetFixedDelta(1.0f);
    Frames(1);
    EXPECT_EQ(player->GetActionQueue().GetCurrentAction(), nullptr);
    // The one call of progress 1 started the tile's effects and removed it within the frame.
    EXPECT_FALSE(watched);
}

TEST_F(DigAndUse, ASecondDigOfATileAlreadyGoingCompletesWithoutEffect) {
    Start(20.0f);
    Dig();
    player->GetActionQueue().StartActionInQueue();
    Frames(3);
    const double energy = Amount(ENERGY);
    auto* other = MakeCharacter(2, 0);
    auto second = std::make_shared<ActionCharacterDig>(1, 0, 0.5f, other, tile);
    other->GetActionQueue().AddToQueue(second);
    other->GetActionQueue().StartActionInQueue();
    // The second dig ends inside the start call; it reports no success and takes no energy.
    EXPECT_EQ(other->GetActionQueue().GetCurrentAction(), nullptr);
    EXPECT_FALSE(second->ExecutionSuccessful());
    EXPECT_DOUBLE_EQ(Amount(ENERGY), energy);
}

TEST_F(DigAndUse, ChestPopupsOpenAtTheEndRandomOnesFirstTheFixedChestLast) {
    Start(10.0f);
    // Two random chests come from the loot and one from ChestId; the flag in the recorded pair is
    // true for the random ones.
    tile->Content->LootMaterials = std::vector<Definition::MaterialPair>{{COFFER, 1}, {COFFER, 1}};
    tile->Content->ChestId = COFFER_CHEST;
    Dig();
    player->GetActionQueue().StartActionInQueue();
    EXPECT_TRUE(ui.Chests.empty());
    // A tap elsewhere during the dig: the dig runs on and its popups open before the next walk.
    player->GetActionQueue().ClearQueue(false);
    player->GetActionQueue().AddToQueue(std::make_shared<ActionCharacterOnComplete>([this] { journal.push_back("next"); }));
    player->GetActionQueue().StartActionInQueue();
    RunUntilIdle(player);
    ASSERT_EQ(ui.Chests.size(), 3u);
    EXPECT_TRUE(ui.Chests[0].second);
    EXPECT_TRUE(ui.Chests[1].second);
    EXPECT_EQ(ui.Chests[2], std::make_pair(COFFER_CHEST, false));
    EXPECT_EQ(journal.back(), "next");
}

TEST_F(DigAndUse, AUseFacesThePieceBeforeItReactsAndLastsOneSecond) {
    Start(10.0f);
    auto* lever = Place<FakeLever>("Lever", {0, 0, 1});
    lever->Type = Game::Level::Actors::PlayerTriggerAnimationType::BUTTON;
    auto* sign = Place<FakeSign>("Sign", {0, 0, -1});
    Frames(1);
    // Turned away from both pieces first, so that the yaw of 0 below comes from the use and not
    // from the starting pose.
    player->transform()->SetEulerAngles({0, 90, 0});
    auto& queue = player->GetActionQueue();
    queue.AddToQueue(std::make_shared<ActionCharacterUseTriggerable>(0, 1, player, lever));
    queue.AddToQueue(std::make_shared<ActionCharacterUseTriggerable>(0, -1, player, sign));
    queue.StartActionInQueue();
    EXPECT_EQ(lever->Uses, 1);
    EXPECT_NEAR(player->transform()->eulerAngles().y, 0.0f, 0.01f);
    EXPECT_EQ(animations.back(), "UseButton");
    // 29 frames are 0.97 s, so the first use still holds the queue; two more make 1.03 s and let
    // the second begin.
    Frames(29);
    EXPECT_EQ(sign->Uses, 0);
    Frames(2);
    EXPECT_EQ(sign->Uses, 1);
    EXPECT_EQ(animations.back(), "Use");
    EXPECT_NEAR(player->transform()->eulerAngles().y, 180.0f, 0.01f);
}

TEST_F(DigAndUse, TheCinematicFocusHoldsTheQueueOneSecondWhateverTheCamera) {
    Start(10.0f);
    auto& queue = player->GetActionQueue();
    queue.AddToQueue(std::make_shared<ActionCharacterCinematicFocus>(Engine::Vector3{1, 0, 0}));
    queue.StartActionInQueue();  // no camera rig in this level
    const int frames = RunUntilIdle(player);
    // One second is 30 frames of 1/30 s; the range allows one more for rounding.
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 31);
}

}  // namespace
