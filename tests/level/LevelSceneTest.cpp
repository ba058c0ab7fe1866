// The packaged demo levels run through the game's own start-up and scene flow: the hub, the
// heights, the in-level screen, entrances between levels, doors, permanent tiles, and loads
// that fail.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Input.h"
#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "frame/Utils/TilePos.h"
#include "frame/sounds/SoundManager.h"
#include "frame/services/DeploymentSettings.h"
#include "gamestate/commands/level/LevelDataChangeTileHeightCommand.h"
#include "gamestate/commands/level/PlayerDigTileCommand.h"
#include "gamestate/commands/level/PlayerMoveCommand.h"
#include "gamestate/models/Models.h"
#include "level/components/LevelDoorBehaviour.h"
#include "level/components/LevelPickupBehaviour.h"
#include "level/components/LevelPlayerBehaviour.h"
#include "level/components/LevelTileBehaviour.h"
#include "level/core/LevelManager.h"
#include "level/editor/DeveloperNote.h"
#include "tests/level/LevelFlowFixture.h"
#include "ui/Screens/IngameScreen.h"
#include "ui/Screens/LoadingScreen.h"
#include "world/map/MapManager.h"

namespace GameFlow {
namespace {

using Game::Level::LevelManager;
using Game::Level::Components::LevelDoorBehaviour;
using Game::Level::Components::LevelPlayerBehaviour;
using Game::Level::Components::LevelTileBehaviour;

// Boots the game, steps it frame by frame until a level reports ready, then acts through commands,
// taps or component calls and checks models, scene objects and log lines. RunToStartLevel() marks
// the intro as seen and waits for demo_01; Switch() goes on from there or from the map. The
// helpers look up hub, level and player at each call, because a scene change replaces the scene's
// objects and pointers taken before it must not be used after it. Saves and preferences carry over
// between runs inside a test, which several tests rely on.
class LevelScene : public LevelFlowTest {
protected:
    // A later run (intro seen) up to the level shown.
    void RunToStartLevel() { EnterLevel("demo_01"); }
    // The wait checks the level's name too, because the hub of the level being left could still
    // report ready. A failed ASSERT here ends only this helper, not the test that called it.
    void Switch(const std::string& level) {
        AppContext::StartGameLevel(level, false, -1);
        ASSERT_TRUE(StepUntil([&] { return Ready(level); })) << level;
    }
    // Dereferences without a check, so it may be called only while a level is current.
    static Model::Levels::LevelModel& Level() { return *AppContext::Models->LevelsModel->CurrentLevel; }
    static float HeightAt(int x, int y) { return Level().GetHeightByTileId(Utils::TilePos::GetTileId(x, y)); }
    static LevelPlayerBehaviour* Player() { return Hub()->GetPlayer(); }
    // Gives the main scene's sound manager a clip that lasts the whole test in `slot`, so each
    // play of it holds a pooled source of its own: the sources playing it count its plays.
    static Engine::AudioClipPtr LongClip(Engine::AudioClipPtr Sounds::SoundManager::*slot) {
        Sounds::SoundManager* sounds = AppContext::SoundManager.Get();
        // Null goes back to the caller, whose ASSERT then stops the test before Plays() would use
        // the missing manager.
        if (sounds == nullptr) return nullptr;
        sounds->*slot = Engine::AudioClip::Create("long", 600.0f);
        return sounds->*slot;
    }
    static int Plays(const Engine::AudioClipPtr& clip) {
        int n = 0;
        // Compares clip pointers, so other sounds in the same pool do not count. A source drops
        // out once it stops playing, which the 600 s clip puts off past the end of the test.
        for (const auto& source : AppContext::SoundManager->Pool())
            if (source && source->isPlaying() && source->clip == clip) ++n;
        return n;
    }
};

TEST_F(LevelScene, TheStartLevelBuildsItsHubHeightsAndOpensTheInLevelScreenOneFrameAfterTheLoad) {
    Engine::Preferences::SetInt(Constants::PLAYER_PREFS_SEEN_DISCLAIMER, 1);
    // Stays at -1 until the load. The handler lets the test stop on the very frame of the load,
    // before the screen opens in the next one.
    long loadedAt = -1;
    Engine::SceneManager::sceneLoaded.Add([&](Engine::Scene* s) {
        if (s->name() == "demo_01") loadedAt = Engine::Time::frameCount;
    });
    ASSERT_TRUE(StepUntil([&] { return loadedAt >= 0; }));
    EXPECT_FALSE(IsOpen<UI::Screens::IngameScreen>());
    EXPECT_TRUE(Hub()->GetLevelComponents().empty()) << "woken, not started";
    Step();
    // The next frame: the components start, then the ready routine opens the screen.
    EXPECT_TRUE(IsOpen<UI::Screens::IngameScreen>());
    EXPECT_TRUE(Hub()->IsLevelReady());

    EXPECT_EQ(Level().GetLevelWidth(), 8);
    EXPECT_EQ(Level().GetLevelHeight(), 6);
    EXPECT_EQ(HeightAt(6, 5), 2.0f) << "the platform";
    EXPECT_EQ(HeightAt(0, 5), 1.0f) << "the raised corner";
    EXPECT_EQ(HeightAt(3, 2), 0.0f);
    EXPECT_TRUE(Level().GetIsSessionFromLoad()) << "set up on its first frame";
    // Every placed object registered: 24 tiles, a door, a pickup, a ladder, two teleports, two
    // entrances (demo_02, puzzles_01), two rooms and the player.
    EXPECT_EQ(Hub()->GetLevelComponents().size(), 24u + 10u);
    ASSERT_NE(Player(), nullptr);
    EXPECT_EQ(Player()->Content->TileX, 1);
    EXPECT_EQ(Player()->Content->TileY, 1);
    EXPECT_FALSE(Loaded("Levels/demo_01__graphics")) << "the ready routine does not wait for the companion";
    EXPECT_TRUE(StepUntil([] { return Loaded("Levels/demo_01__graphics"); }, 3));
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    // The ladder links (4, 4) with the platform behind it.
    auto* grid = Level().GetAStarGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->GetNode(5, 4)->IsWalkable);
    EXPECT_EQ(grid->GetNode(5, 4)->Z, 2.0f);
    // The target lies at height 2 and is reached by the ladder. The path has one entry for the
    // one-tile move, not one for each end.
    auto path = Hub()->FindPath(*grid->GetNode(4, 4), *grid->GetNode(5, 4), 1.0f);
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(path->size(), 1u);
}

// The first level's camera as it settles over the player; a tap on the ground walks, a tap
// on the tile at (4, 2) walks beside it and digs it, by mouse or by one finger alike.
TEST_F(LevelScene, OneFingerWalksAndDigsAsTheMouseDoes) {
    struct Case {
        const char* name;
        bool finger;
    };
    for (const Case& c : {Case{"the mouse", false}, Case{"one finger", true}}) {
        SCOPED_TRACE(c.name);
        // A fresh save for each, so the tile is there to dig again.
        ShutDown();
        // The game is shut down first, so it cannot write its old save back into the folder after
        // this has been emptied.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        FreshRun();
        RunToStartLevel();
        Step(30);
        auto tap = [&](Engine::Vector3 world) {
            // Worked out anew for each tap: the camera settles over the player, so after a walk
            // the same tile lies elsewhere on the screen.
            const Engine::Vector3 at3 = Engine::Camera::main()->WorldToScreenPoint(world);
            const Engine::Vector2 at{at3.x, at3.y};
            if (c.finger) Engine::Input::FeedTouch(5, Engine::TouchPhase::Began, at);
            else Engine::Input::FeedPointerPress(at);
            // A frame between press and release lets the game see them as two separate steps. The
            // finger id 5 has to match in both touch calls, or the release would belong to another
            // finger.
            Step();
            if (c.finger) Engine::Input::FeedTouch(5, Engine::TouchPhase::Ended, at);
            else Engine::Input::FeedPointerRelease(at);
            Step();
        };
        // World x and z are tile x and y, so this taps tile (2, 2), one diagonal step from the
        // player's start at (1, 1).
        tap({2, 0, 2});
        EXPECT_NE(LineOf("ActionMove - Start [1, 1] -> [2, 2]"), -1);
        ASSERT_TRUE(StepUntil([] { return Player()->Content->TileX == 2 && Player()->Content->TileY == 2; }));
        Step(10);
        tap({4, 0.5f, 2});
        // LineOf() gives -1 while the line is missing. The larger limit leaves time for the walk
        // beside the tile as well as for the dig.
        EXPECT_TRUE(StepUntil([&] { return LineOf("ActionDig - Complete [4, 2]") != -1; }, 600));
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
}

// A designer's note rides along in the packaged level, pointing at its object, and does nothing.
TEST_F(LevelScene, TheFirstLevelCarriesADeveloperNoteThatLoadsWithIt) {
    RunToStartLevel();
    const auto notes = Engine::SceneManager::FindObjectsOfType<DeveloperNote>(true);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0]->gameObject()->scene()->name(), "demo_01");
    EXPECT_FALSE(notes[0]->Text.empty());
    // An ASSERT, because the next check goes through the reference and would fail badly on an
    // empty one.
    ASSERT_TRUE(notes[0]->Target);
    EXPECT_EQ(notes[0]->Target->gameObject()->name(), "Ladder_4_4");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The loading time goes out as an analytics event; an endpoint on a closed port is enough to
// see each one sent.
struct AnalyticsToAClosedPort {
    AnalyticsToAClosedPort() {
        for (const char* name : {"ANALYTICS_URL", "ANALYTICS_DEV_URL"})
            ::setenv(("STRATA_" + std::string(name)).c_str(), "http://127.0.0.1:9", 1);
        for (const char* name : {"ANALYTICS_CREDENTIAL", "ANALYTICS_DEV_CREDENTIAL"})
            ::setenv(("STRATA_" + std::string(name)).c_str(), "test", 1);
        // Follows the setenv calls, so that settings read before them are dropped and the new
        // values are picked up.
        DeploymentSettings::Reset();
    }
    // Environment variables outlive the test in this process, so they are removed and the settings
    // reset again; later tests then do not send to the closed port.
    ~AnalyticsToAClosedPort() {
        for (const char* name : {"ANALYTICS_URL", "ANALYTICS_DEV_URL", "ANALYTICS_CREDENTIAL", "ANALYTICS_DEV_CREDENTIAL"})
            ::unsetenv(("STRATA_" + std::string(name)).c_str());
        DeploymentSettings::Reset();
    }
};

TEST_F(LevelScene, TheFirstLevelMadeReadyInARunCountsTheLoadingTime) {
    // Declared first and alive to the end of the test, so it covers both runs, including the one
    // after FreshRun().
    AnalyticsToAClosedPort analytics;
    RunToStartLevel();
    EXPECT_EQ(Engine::Preferences::GetInt("loading_time"), 1);
    // The event carries the number from before the rise: the first run sends 0 and stores 1, the
    // second sends 1 and stores 2.
    EXPECT_EQ(CountOf("\"name\":\"loading_time_0\""), 1) << "a fresh install reports 0";
    Switch("demo_02");
    EXPECT_EQ(CountOf("\"name\":\"loading_time_"), 1) << "once per run";
    FreshRun();
    RunToStartLevel();
    EXPECT_EQ(CountOf("\"name\":\"loading_time_1\""), 1);
    EXPECT_EQ(Engine::Preferences::GetInt("loading_time"), 2);
}

TEST_F(LevelScene, LeavingAndReenteringInOneRunKeepsAChangedHeight) {
    RunToStartLevel();
    const int id = Utils::TilePos::GetTileId(2, 2);
    // Changes the level's data, not the packaged scene, so the height survives only if that data
    // is kept while the map is open and wins over the scene on the way back.
    Commands::Level::LevelDataChangeTileHeightCommand({id}, {1.0f});
    AppContext::StartMap(false);
    // The map scene can be loaded while the loading screen still covers it, so the wait asks for
    // both.
    ASSERT_TRUE(StepUntil([] { return Loaded(Constants::SCENE_MAP) && !UI::Screens::LoadingScreen::IsOpened(); }));
    EXPECT_FALSE(Loaded("Levels/demo_01__graphics")) << "the companion goes with its level";
    EXPECT_GE(CountOf("Unloaded addressable: demo_01__graphics"), 1);
    Switch("demo_01");
    EXPECT_EQ(HeightAt(2, 2), 1.0f);
    EXPECT_EQ(HeightAt(6, 5), 2.0f);
}

TEST_F(LevelScene, AnEntranceLeadsToTheSecondLevelAndBackOntoTheMatchingEntrance) {
    RunToStartLevel();
    // Stepping onto the entrance on the platform.
    Commands::Level::PlayerMoveCommand(6, 5, 7, 5, *Player()->Content);
    ASSERT_TRUE(StepUntil([] { return Ready("demo_02"); }));
    EXPECT_EQ(AppContext::Models->LevelsModel->LastLevelId, "demo_01");
    EXPECT_EQ(Player()->Content->TileX, 0) << "on the entrance back to demo_01";
    EXPECT_EQ(Player()->Content->TileY, 7);

    // Arriving on the entrance did not send the player back; it takes a step onto it, here from
    // the neighbouring tile (1, 7). Player() is asked again because demo_02 has a player object of
    // its own.
    Commands::Level::PlayerMoveCommand(1, 7, 0, 7, *Player()->Content);
    ASSERT_TRUE(StepUntil([] { return Ready("demo_01"); }));
    EXPECT_EQ(Player()->Content->TileX, 7);
    EXPECT_EQ(Player()->Content->TileY, 5);
    EXPECT_FLOAT_EQ(Player()->transform()->position().y, 2.0f) << "at the platform's height";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(LevelScene, ADoorToggledThreeTimesWithinASecondPlaysOnlyTheLastClip) {
    RunToStartLevel();
    auto* door = Named<LevelDoorBehaviour>("Door_3_3");
    ASSERT_NE(door, nullptr);
    auto* animation = door->GetComponent<Engine::Animation>();
    ASSERT_NE(animation, nullptr);
    EXPECT_FALSE(door->IsWalkable());
    const auto clip = LongClip(&Sounds::SoundManager::Sound_Door);
    ASSERT_NE(clip, nullptr) << "the main scene has a sound manager";
    // Three toggles of a closed door give open, closed, open. The record follows each at once,
    // while clip and sound wait for a second without another toggle.
    door->InteractUse();
    Step(5);
    door->InteractUse();
    Step(5);
    door->InteractUse();
    EXPECT_TRUE(door->Content->IsOpened) << "the record flips at once";
    EXPECT_TRUE(door->IsWalkable());
    // Counted from the last toggle: after 20 steps it is still quiet and after 35 the clip runs,
    // so the wait ends in between.
    Step(20);
    EXPECT_FALSE(animation->IsPlaying()) << "nothing before a second has passed since the last toggle";
    Step(15);
    EXPECT_TRUE(animation->IsPlaying("Open"));
    EXPECT_EQ(Plays(clip), 1);
    // Long enough for anything left from the first two toggles to be heard; a count still at 1
    // shows they were dropped.
    Step(60);
    EXPECT_EQ(Plays(clip), 1);
}

TEST_F(LevelScene, ADoorsOpenClipLowersItsLeafAndItsCloseRaisesItAgain) {
    RunToStartLevel();
    auto* door = Named<LevelDoorBehaviour>("Door_3_3");
    ASSERT_NE(door, nullptr);
    Engine::Transform* leaf = door->transform()->Find("Leaf");
    ASSERT_NE(leaf, nullptr);
    EXPECT_NE(leaf->gameObject()->GetComponent<Engine::MeshRenderer>(), nullptr) << "the leaf draws the door";
    EXPECT_NE(door->GetComponent<Engine::BoxCollider>(), nullptr) << "the door itself still takes the taps";
    auto* animation = door->GetComponent<Engine::Animation>();
    const Engine::Vector3 at = door->transform()->position();
    EXPECT_EQ(leaf->localScale().y, 1.0f);

    struct Case {
        const char* clip;
        float from, to;
    };
    // The order matters: Close starts from the scale of 0.06 that Open leaves behind.
    for (const Case& c : {Case{"Open", 1.0f, 0.06f}, Case{"Close", 0.06f, 1.0f}}) {
        door->InteractUse();
        ASSERT_TRUE(StepUntil([&] { return animation->IsPlaying(c.clip); })) << c.clip;
        Step(10);
        const float between = leaf->localScale().y;
        // min and max let one check serve both directions, 1 down to 0.06 and 0.06 up to 1. The
        // strict limits show a leaf in motion, not one that jumped to its end.
        EXPECT_LT(std::min(c.from, c.to), between) << c.clip << ": under way";
        EXPECT_LT(between, std::max(c.from, c.to)) << c.clip << ": under way";
        ASSERT_TRUE(StepUntil([&] { return !animation->IsPlaying(); })) << c.clip;
        EXPECT_FLOAT_EQ(leaf->localScale().y, c.to) << c.clip << ": ends on its last key";
        EXPECT_EQ(door->transform()->position(), at) << "the door, its record's place, stays";
    }
}

TEST_F(LevelScene, ADugPermanentTileReentersOpenAndDimmedSilently) {
    RunToStartLevel();
    auto* tile = Named<LevelTileBehaviour>("ChestTile_2_0");
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(tile->Content->IsPermanent);
    const auto clip = LongClip(&Sounds::SoundManager::Sound_DigChest);
    ASSERT_NE(clip, nullptr) << "the main scene has a sound manager";
    // Records the dig in the model, while the SetDiggingProgress() calls below run its visible
    // side. Together they give a dug tile without the walk and the taps.
    Commands::Level::PlayerDigTileCommand(2, 0, *tile->Content, tile->GetEnergy(), true);
    int destroyed = 0;
    Hub()->RegisterOnTileDestroyed([&](LevelTileBehaviour* t) { destroyed += t == tile ? 1 : 0; });
    for (float progress : {0.0f, 0.5f, 1.0f}) {
        tile->SetDiggingProgress(progress, true);
        Step();
    }
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(Plays(clip), 1);
    EXPECT_EQ(tile->transform()->localScale().x, 1.0f) << "a permanent tile keeps its size";
    EXPECT_FALSE(tile->IsWalkable());

    AppContext::StartMap(false);
    ASSERT_TRUE(StepUntil([] { return Loaded(Constants::SCENE_MAP) && !UI::Screens::LoadingScreen::IsOpened(); }));
    // The 600 s clip from the dig may still hold its source, so the re-entry is compared with the
    // count before it, not with 0.
    const int before = Plays(clip);
    Switch("demo_01");
    // The earlier pointer belonged to the scene that was unloaded, so the tile is looked up again
    // by name.
    tile = Named<LevelTileBehaviour>("ChestTile_2_0");
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->Content->IsRemoved);
    EXPECT_EQ(tile->GetTileTextHandler(), nullptr) << "no digits";
    auto* animation = tile->GetComponent<Engine::Animation>();
    Step();
    EXPECT_FALSE(animation->IsPlaying()) << "at the end of its opening after its first step";
    auto material = tile->GetComponent<Engine::MeshRenderer>()->material();
    EXPECT_EQ(material->GetInt(Constants::SHADER_ACTIVE_STATE_ID), 0) << "dimmed";
    EXPECT_EQ(Plays(clip), before) << "silently";
    EXPECT_FALSE(tile->IsWalkable());
    auto* grid = Level().GetAStarGrid();
    Hub()->SetWalkableDirty(false);
    // The node is read after a refresh, so the flag reflects the reloaded tile: an opened chest
    // tile still blocks the way.
    Hub()->UpdateWalkableData();
    EXPECT_FALSE(grid->GetNode(2, 0)->IsWalkable);
}

TEST_F(LevelScene, APickupIsTakenOnceFreesItsTileAndStaysTakenAfterReentry) {
    RunToStartLevel();
    auto* pickup = Named<Game::Level::Components::LevelPickupBehaviour>("Pickup_3_1");
    ASSERT_NE(pickup, nullptr);
    auto& player = *AppContext::Models->PlayerModel;
    const double coins = player.GetMaterialCountInInventory(100);
    auto& grid = *Level().GetAStarGrid();
    Hub()->UpdateWalkableData();
    EXPECT_FALSE(grid.GetNode(3, 1)->IsWalkable);
    pickup->InteractUse();
    // The second use follows at once, with no frame between to remove the object, so the pickup
    // itself has to refuse it: 10 coins, not 20.
    pickup->InteractUse();
    EXPECT_EQ(player.GetMaterialCountInInventory(100), coins + 10) << "taken once";
    EXPECT_FALSE(pickup->gameObject()->activeSelf());
    Hub()->UpdateWalkableData();
    EXPECT_TRUE(grid.GetNode(3, 1)->IsWalkable);
    EXPECT_FLOAT_EQ(pickup->GetInteractionAnimationTime(), 0.5f);

    AppContext::StartMap(false);
    ASSERT_TRUE(StepUntil([] { return Loaded(Constants::SCENE_MAP) && !UI::Screens::LoadingScreen::IsOpened(); }));
    Switch("demo_01");
    pickup = Named<Game::Level::Components::LevelPickupBehaviour>("Pickup_3_1");
    ASSERT_NE(pickup, nullptr);
    // The level is loaded afresh with the pickup in it, so it is the kept record that switches the
    // object off again.
    EXPECT_FALSE(pickup->gameObject()->activeSelf());
    EXPECT_TRUE(pickup->Content->IsPickedup);
}

// A copy of the packaged data without the first level.
class BrokenFirstLevel : public LevelScene {
protected:
    // Works on a copy, so the packaged data stays whole for the other tests. The root is changed
    // after LevelScene::SetUp(), and the test then calls FreshRun() so that a run starts from it.
    void SetUp() override {
        data = std::filesystem::temp_directory_path() / "strata_level_scene_data";
        std::filesystem::remove_all(data);
        std::filesystem::copy(STRATA_DATA_DIR, data, std::filesystem::copy_options::recursive);
        std::filesystem::remove(data / "Scenes" / "Levels" / "demo_01.json");
        LevelScene::SetUp();
        Engine::Resources::SetRoot(data);
    }
    void TearDown() override {
        // The game goes down while its data still exists, then the root is put back, and the copy
        // is deleted last, so the root does not point at a missing folder.
        LevelScene::TearDown();
        Engine::Resources::SetRoot(STRATA_DATA_DIR);
        std::filesystem::remove_all(data);
    }
    std::filesystem::path data;
};

TEST_F(BrokenFirstLevel, AFirstLevelThatCannotLoadEndsOnTheMapWithALoggedError) {
    FreshRun();
    Engine::Preferences::SetInt(Constants::PLAYER_PREFS_SEEN_DISCLAIMER, 1);
    ASSERT_TRUE(StepUntil([] { return Loaded(Constants::SCENE_MAP) && !UI::Screens::LoadingScreen::IsOpened(); }));
    EXPECT_NE(LineOf("Failed to instantiate scene: Levels/demo_01"), -1);
    bool named = false;
    // Other errors can stand before or after it, so the whole list is searched for one that names
    // the level.
    for (const auto& e : errors) named = named || e.find("cannot load level 'demo_01'") != std::string::npos;
    EXPECT_TRUE(named);
}

}  // namespace
}  // namespace GameFlow
