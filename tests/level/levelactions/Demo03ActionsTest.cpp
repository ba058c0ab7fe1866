// The packaged level demo_03 run through the game's start-up and scene flow: its lever clears
// the rubble (camera, shake, blocker, cellar, crushed tile, dust, a rising step), the upper
// terrace pays and unlocks the special offer, and the two together open the door; the save
// keeps it all.
#include <gmock/gmock.h>

#include <string>

#include "look/effects/ExplosionEffect.h"
#include "engine/Transform.h"
#include "engine/scene/SceneManager.h"
#include "frame/Utils/TilePos.h"
#include "gamestate/commands/level/PlayerMoveCommand.h"
#include "gamestate/models/Models.h"
#include "level/components/LevelDoorBehaviour.h"
#include "level/components/LevelRoomBehaviour.h"
#include "level/components/LevelPlayerBehaviour.h"
#include "level/components/LevelTileBehaviour.h"
#include "level/core/LevelManager.h"
#include "level/triggers/LevelTriggerLeverBehaviour.h"
#include "tests/level/LevelFlowFixture.h"

namespace GameFlow {
namespace {

using Game::Level::LevelManager;
using namespace Game::Level::Components;

class Demo03Actions : public LevelFlowTest {
protected:
    void Enter() {
        EnterLevel("demo_03");
        Step(3);  // the terrace watches from its third frame on
    }
    static bool WalkableAt(int x, int y) {
        Hub()->UpdateWalkableData();
        return AppContext::Models->LevelsModel->CurrentLevel->GetAStarGrid()->GetNode(x, y)->IsWalkable;
    }
    static float HeightAt(int x, int y) {
        return AppContext::Models->LevelsModel->CurrentLevel->GetHeightByTileId(Utils::TilePos::GetTileId(x, y));
    }
    bool Logged(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    static Model::Player::PlayerModel& Player() { return *AppContext::Models->PlayerModel; }
    // What a walk does: the record and the object move, then the actor-moved report.
    static void MovePlayer(int x, int y) {
        auto* player = Hub()->GetPlayer();
        Commands::Level::PlayerMoveCommand(player->Content->TileX, player->Content->TileY, x, y, *player->Content);
        player->transform()->SetPosition({float(x), HeightAt(x, y), float(y)});
        Hub()->OnActorMoved(player);
    }
};

TEST_F(Demo03Actions, TheLeverClearsTheRubbleAndWithTheTerraceOpensTheDoor) {
    Enter();
    auto* lever = Named<LevelTriggerLeverBehaviour>("Lever_1_7");
    ASSERT_NE(lever, nullptr);
    EXPECT_FALSE(WalkableAt(4, 1)) << "the rubble blocks its tile";
    EXPECT_FALSE(Named<LevelRoomBehaviour>("Room_Cellar")->Content->IsVisible);
    EXPECT_EQ(HeightAt(7, 4), 0.0f);

    lever->InteractUse();

    EXPECT_TRUE(WalkableAt(4, 1));
    EXPECT_TRUE(Named<LevelRoomBehaviour>("Room_Cellar")->Content->IsVisible);
    EXPECT_EQ(AppContext::Models->LevelsModel->CurrentLevel->TilesDigCount, 1) << "the crushed tile counts as dug";
    EXPECT_EQ(HeightAt(7, 4), 3.0f);
    EXPECT_EQ(Engine::SceneManager::FindObjectsOfType<Game::Look::ExplosionEffect>().size(), 1u);
    EXPECT_TRUE(Logged("DEBUG - LEVEL ACTION - 'ClearRubble' [Game.Level.LevelActions.Blocker.LevelActionBlockerActivator] executed."));
    EXPECT_FALSE(Named<LevelDoorBehaviour>("Door_3_4")->Content->IsOpened) << "the terrace is still unseen";
    Step();
    EXPECT_EQ(Named<LevelTileBehaviour>("Tile_5_1"), nullptr) << "a normal tile goes once finished";

    const double coins = Player().GetMaterialCountInInventory(100);
    MovePlayer(6, 6);
    EXPECT_TRUE(Player().IsHappenedEvent(HappenedEventId::SPECIAL_OFFER_POPUP_UNLOCKED));
    EXPECT_EQ(Player().GetMaterialCountInInventory(100), coins + 5.0) << "loot area 1";
    EXPECT_EQ(Player().TutorialStep, 1);
    EXPECT_TRUE(Named<LevelDoorBehaviour>("Door_3_4")->Content->IsOpened);
    EXPECT_TRUE(errors.empty()) << errors.front();

    // Left and entered again: the saved records keep every change.
    AppContext::StartGameLevel("demo_01", false, -1);
    ASSERT_TRUE(StepUntil([] { return Ready("demo_01"); }));
    AppContext::StartGameLevel("demo_03", false, -1);
    ASSERT_TRUE(StepUntil([] { return Ready("demo_03"); }));
    EXPECT_TRUE(WalkableAt(4, 1));
    EXPECT_TRUE(Named<LevelRoomBehaviour>("Room_Cellar")->Content->IsVisible);
    EXPECT_TRUE(Named<LevelDoorBehaviour>("Door_3_4")->Content->IsOpened);
    EXPECT_EQ(HeightAt(7, 4), 3.0f);
    EXPECT_EQ(Named<LevelTileBehaviour>("Tile_5_1"), nullptr);

    // Their clips' end poses, shown at once.
    Step();
    EXPECT_NEAR(Named<LevelTriggerLeverBehaviour>("Lever_1_7")->transform()->localEulerAngles().z, 325.0f, 1e-3f)
        << "the lever stays pulled";
    Engine::Transform* leaf = Named<LevelDoorBehaviour>("Door_3_4")->transform()->Find("Leaf");
    ASSERT_NE(leaf, nullptr);
    EXPECT_FLOAT_EQ(leaf->localScale().y, 0.06f) << "the door stands open";
}

}  // namespace
}  // namespace GameFlow
