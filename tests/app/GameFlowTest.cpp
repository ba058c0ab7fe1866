// Start-up and scene switches of the game, run frame by frame on the packaged scenes.
#include <algorithm>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/Numbers.h"
#include "engine/Transform.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "frame/AppContextStandIns.h"
#include "frame/IAppFlow.h"
#include "frame/Utils/TilePos.h"
#include "frame/services/ServiceTable.h"
#include "frame/sounds/SoundManager.h"
#include "gamestate/commands/level/TriggerCommands.h"
#include "gamestate/models/Models.h"
#include "gamestate/models/SaveParts.h"
#include "gamestate/models/shop/ShopOfferModel.h"
#include "gamestate/records/SessionJson.h"
#include "gamestate/services/GameNotificationManager.h"
#include "gamestate/services/Services.h"
#include "gamestate/services/TriggerManagers.h"
#include "level/components/LevelPlayerBehaviour.h"
#include "level/core/LevelManager.h"
#include "tests/app/GameFlowFixture.h"
#include "ui/Popups/RewardsPopup.h"
#include "ui/Popups/Shop/SpecialOfferPopup.h"
#include "ui/Screens/CampScreen.h"
#include "ui/Screens/IngameScreen.h"
#include "ui/Screens/IntroScreen.h"
#include "ui/Screens/LoadingScreen.h"
#include "ui/Screens/MapScreen.h"
#include "world/camp/CampManager.h"
#include "world/map/MapManager.h"

namespace GameFlow {
namespace {

using UI::Screens::CampScreen;
using UI::Screens::IngameScreen;
using UI::Screens::IntroScreen;
using UI::Screens::LoadingScreen;
using UI::Screens::MapScreen;

class GameFlow : public GameFlowTest {
protected:
    // Up to the level `name` being shown, on a later run (the intro already seen).
    void RunToLevel(const std::string& key) {
        // The base set-up has loaded the main scene but run no frame, so setting the flag here
        // still comes before the start-up steps that look at it.
        Engine::Preferences::SetInt(Constants::PLAYER_PREFS_SEEN_DISCLAIMER, 1);
        // Readiness alone is not enough: after a switch the level being left may still report
        // ready, so the scene asked for must be loaded too.
        ASSERT_TRUE(StepUntil([&] { return LevelReady() && Loaded(key); })) << key;
    }
    static bool LevelReady() {
        auto* hub = AppContext::LevelManager.Get();
        return hub != nullptr && hub->IsLevelReady();
    }
    // Reads the file on disk, not the live model. An absent field gives an empty string, while an
    // absent file makes the parser throw and so fails the test.
    std::string SavedLevelsField(const std::string& field) const {
        std::ifstream in(SaveFile("data_levels"));
        auto json = nlohmann::json::parse(in);
        return json.value(field, std::string());
    }
};

TEST_F(GameFlow, FirstRunShowsTheIntroAndLoadsNoLevelUntilItStartsOne) {
    Step(60);
    // Creation, then the start-up steps in their order.
    std::vector<std::string> order = {"APP - created",  "start-up 1/7", "start-up 2/7", "start-up 3/7",
                                      "start-up 4/7",   "start-up 5/7", "start-up 6/7", "start-up 7/7"};
    // LineOf gives -1 for a missing line, so starting at -1 makes a missing first step fail too.
    // Each later step must then stand on a line after the one before it.
    int previous = -1;
    for (const auto& step : order) {
        int at = LineOf(step);
        EXPECT_GT(at, previous) << step;
        previous = at;
    }
    EXPECT_EQ(Engine::Preferences::GetInt("seen_disclaimer"), 1);
    EXPECT_TRUE(IsOpen<IntroScreen>());
    EXPECT_FALSE(Loaded("LevelScene"));
    // Sixty frames have passed by now, so the level is held back by the intro and not just by slow
    // loading.
    EXPECT_EQ(LineOf("StartGameLevel"), -1);

    // The intro's pages after its first one: consent, the warning (skipped), the letter.
    for (int page = 0; page < 3; ++page) Tap();
    EXPECT_TRUE(LoadingScreen::IsOpened());
    EXPECT_NE(LineOf("DEBUG </color>- StartGameLevel 'demo_01' "), -1);
    ASSERT_TRUE(StepUntil([] { return LevelReady(); }));
    EXPECT_TRUE(Loaded("Levels/demo_01"));
    EXPECT_EQ(ActiveScene(), "demo_01");
    EXPECT_TRUE(IsOpen<IngameScreen>());
    // The level is ready before the intro is gone: both are there for a while, and the intro gets
    // up to 60 more frames to finish its fade.
    EXPECT_TRUE(StepUntil([] { return !IsOpen<IntroScreen>(); }, 60)) << "the intro fades out and closes";
    Step(2);
    EXPECT_FALSE(IsOpen<LoadingScreen>());
    EXPECT_EQ(Engine::Preferences::GetInt("loading_time"), 1);
    EXPECT_TRUE(AppContext::FLAG_FIRST_LOAD_LEVEL_DONE);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// How much of the screen behind the intro its shown images hide, 0..1.
float IntroCover(const IntroScreen& intro) {
    // Light let through is multiplied image by image, as if each covered the whole screen, and the
    // group's alpha then scales the result. Two images of alpha 0.5 let 0.25 through and cover
    // 0.75; under a group alpha of 0.4 the cover is 0.3.
    float through = 1.0f;
    for (const Engine::Image* image : intro.GetComponentsInChildren<Engine::Image>())
        if (image->isActiveAndEnabled()) through *= 1.0f - image->color.a;
    const auto* group = intro.GetComponent<Engine::CanvasGroup>();
    return (1.0f - through) * (group ? group->alpha : 1.0f);
}

TEST_F(GameFlow, TheIntroFadesIntoTheFirstLevelWhichShowsThroughTheFade) {
    Step(60);
    for (int page = 0; page < 3; ++page) Tap();
    auto* intro = Find<IntroScreen>();
    ASSERT_NE(intro, nullptr);
    // The exact comparison works because one fully opaque image makes the product zero, whatever
    // the others are, and a group alpha of 1 leaves the result alone.
    EXPECT_EQ(IntroCover(*intro), 1.0f) << "the letter hides everything";
    ASSERT_TRUE(StepUntil([&] { return intro->Page() == 5; }));
    std::vector<float> covers;
    // The intro can be destroyed by a step inside the loop, so the loop tests a handle instead of
    // the plain pointer. The limit of 100 samples ends the loop if the fade never does.
    Engine::Handle<IntroScreen> held(intro);
    while (held && !held->IsDestroying() && covers.size() < 100) {
        const float cover = IntroCover(*held);
        // The total cover has to equal the fade image's own alpha in each frame. Any other image
        // still shown, or a group alpha below 1, would make the two differ and hide the level in a
        // way the fade does not account for.
        EXPECT_NEAR(cover, held->FadeOutImage->color.a, 1e-6f) << "frame " << covers.size() << " of the fade";
        covers.push_back(cover);
        Step();
    }
    // One second at 30 frames a second, falling all the way.
    EXPECT_GE(covers.size(), 30u);
    // Sorting is checked from the back, so the values may fall or stay equal from frame to frame
    // but never rise: 1.0, 0.97, 0.97, 0.93 passes.
    EXPECT_TRUE(std::is_sorted(covers.rbegin(), covers.rend()));
    ASSERT_FALSE(covers.empty());
    EXPECT_LT(covers.back(), 0.05f);
    EXPECT_TRUE(StepUntil([] { return !IsOpen<IntroScreen>(); }, 60));
}

TEST_F(GameFlow, LaterRunsResumeTheLastVisitedLevelOrTheFirstOne) {
    struct Case {
        const char* what;
        const char* lastVisited;  // null: no save at all
        const char* expected;
    } cases[] = {
        {"no save yet", nullptr, "demo_01"},
        {"nothing visited", "", "demo_01"},
        {"visited before", "demo_03", "demo_03"},
        {"a path in the save", "../../outside", "demo_01"},
        {"a level the build lacks", "demo_99", "demo_01"},
    };
    for (const auto& c : cases) {
        // Each case starts without a save, so the name written by the case before it cannot decide
        // which level is resumed.
        std::filesystem::remove_all(folder / "savegame");
        if (c.lastVisited != nullptr) {
            // A save written by a run, then edited as a damaged or older save would be.
            FreshRun();
            RunToLevel("Levels/demo_01");
            // Pausing is what writes the save, which gives the case a real file to edit.
            Engine::Application::SetPaused(true);
            std::ifstream in(SaveFile("data_levels"));
            auto json = nlohmann::json::parse(in);
            // The reader is closed before the same file is opened for writing. The writer two
            // lines on is a temporary, so its text is on disk before the next run starts.
            in.close();
            json["LastVisitedLevelName"] = c.lastVisited;
            std::ofstream(SaveFile("data_levels")) << json.dump();
        }
        // Restarting drops the state in memory but keeps the folder, so the level can only come
        // from the edited save. It also clears the log, so the lines searched for below belong to
        // this run.
        FreshRun();
        RunToLevel(std::string("Levels/") + c.expected);
        EXPECT_NE(LineOf(std::string("StartGameLevel '") + c.expected + "' "), -1) << c.what;
        EXPECT_EQ(LineOf("intro"), -1) << c.what;
        EXPECT_FALSE(IsOpen<IntroScreen>()) << c.what;
    }
}

TEST_F(GameFlow, SwitchesUnloadTheOldSceneAndShowTheNewOneAfterOneSecond) {
    RunToLevel("Levels/demo_01");
    struct Case {
        const char* what;
        std::function<void()> start;
        const char* leaving;
        const char* target;
        std::function<bool()> screenOpen;
    } cases[] = {
        {"level to map", [] { AppContext::StartMap(false); }, "LevelScene", "MapScene", [] { return IsOpen<MapScreen>(); }},
        {"map to camp", [] { AppContext::StartCamp(false); }, "MapScene", "CampScene", [] { return IsOpen<CampScreen>(); }},
        {"camp to level", [] { AppContext::StartGameLevel("demo_02", false, -1); }, "CampScene", "demo_02",
         [] { return IsOpen<IngameScreen>(); }},
    };
    for (const auto& c : cases) {
        // The search for the unloading line starts here, so a line logged by an earlier switch
        // cannot satisfy this one.
        int from = static_cast<int>(lines.size());
        ASSERT_TRUE(AppContext::SoundManager);
        // A sound is playing before each switch, to show that the switch stops it.
        auto* walk = AppContext::SoundManager->PlaySound(Engine::AudioClip::Create("walk", 5), true);
        ASSERT_TRUE(walk->isPlaying());
        // No frame is stepped between this call and the checks up to the loading screen, so all of
        // that has to happen inside the call itself.
        c.start();
        // Screens closed, the old scene unloading and sounds stopped before the loading screen.
        EXPECT_FALSE(IsOpen<IngameScreen>() || IsOpen<MapScreen>() || IsOpen<CampScreen>()) << c.what;
        EXPECT_NE(LineOf(std::string("Unloading: ") + c.leaving, from), -1) << c.what;
        EXPECT_FALSE(walk->isPlaying()) << c.what;
        EXPECT_TRUE(LoadingScreen::IsOpened()) << c.what;

        double begun = Engine::Time::time;
        ASSERT_TRUE(StepUntil([&] { return ActiveScene() == c.target; })) << c.what;
        // The small tolerance allows for rounding when many frame times are added up to one
        // second.
        EXPECT_GE(Engine::Time::time - begun, 1.0 - 1e-6) << c.what;
        EXPECT_FALSE(Loaded(c.leaving)) << c.what;
        ASSERT_TRUE(StepUntil([&] { return c.screenOpen() && !IsOpen<LoadingScreen>(); })) << c.what;
    }
    // The level content of the first visit went with its host scene.
    EXPECT_FALSE(Loaded("Levels/demo_01"));
    EXPECT_NE(CountOf("Unloaded addressable: demo_01"), 0);
    // Every manager filled its slot, and the ones whose scene is gone read as empty.
    EXPECT_TRUE(AppContext::LevelManager);
    // An empty slot can mean that the manager is gone or that it never came. WasSet tells the two
    // apart: the map was visited and its manager left with its scene.
    EXPECT_FALSE(AppContext::MapManager);
    EXPECT_TRUE(AppContext::MapManager.WasSet());
    EXPECT_FALSE(AppContext::CampManager);
    EXPECT_TRUE(AppContext::CampManager.WasSet());
    EXPECT_TRUE(AppContext::Models->PlayerModel->IsHappenedEvent(HappenedEventId::CAMP_CHANGE_SEEN))
        << "the camp was visited";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(GameFlow, ANewSwitchBehindTheLoadingScreenReplacesTheOlderOne) {
    RunToLevel("Levels/demo_01");
    AppContext::StartMap(false);
    // Ten frames are about a third of a second at 30 frames a second, well inside the one second
    // the loading screen stays up, so the second start meets a switch still waiting.
    Step(10);
    AppContext::StartCamp(false);
    ASSERT_TRUE(StepUntil([] { return ActiveScene() == "CampScene" && !IsOpen<LoadingScreen>(); }));
    // Two more seconds give the replaced map switch time to show itself, had it only been delayed.
    // The camp must still be alone, with no loading screen object left over from either start.
    Step(60);
    EXPECT_FALSE(Loaded("MapScene"));
    EXPECT_EQ(Engine::SceneManager::FindObjectsOfType<LoadingScreen>(true).size(), 0u);
}

TEST_F(GameFlow, LevelNamesThatCannotBeLoadedFallBackToTheFirstLevel) {
    RunToLevel("Levels/demo_01");
    // The first two names are refused for their form, even though the second points to a level
    // that exists; the third is well formed and fails only when its level is loaded. All three end
    // on the first level, but with different errors.
    struct Case {
        const char* name;
        const char* error;
    } cases[] = {
        {"../../etc/passwd", "refused level name '../../etc/passwd'"},
        {"Levels/demo_02", "refused level name 'Levels/demo_02'"},
        {"demo_99", "cannot load level 'demo_99'"},
    };
    for (const auto& c : cases) {
        errors.clear();
        AppContext::StartGameLevel(c.name, false, -1);
        // The old level may still read as ready right after the start, so the wait also requires
        // the loading screen to have closed.
        ASSERT_TRUE(StepUntil([] { return LevelReady() && !LoadingScreen::IsOpened(); })) << c.name;
        EXPECT_TRUE(Loaded("Levels/demo_01")) << c.name;
        bool named = false;
        // Looks through all the errors, as a failed load may log others besides the one that names
        // the level.
        for (const auto& e : errors) named = named || e.find(c.error) != std::string::npos;
        EXPECT_TRUE(named) << c.name;
    }
}

TEST_F(GameFlow, PauseSavesAtOnceUnlessSavingIsLocked) {
    RunToLevel("Levels/demo_01");
    // Removes what the run has saved so far, so that the file's existence shows whether a pause
    // wrote it.
    std::filesystem::remove_all(folder / "savegame");
    struct Case {
        const char* what;
        bool locked;
        bool pause;
        bool written;
    } cases[] = {
        {"resume", false, false, false},
        {"pause while locked", true, true, false},
        {"pause", false, true, true},
    };
    // The order of the cases matters: the one that writes comes last, because its file stays.
    // Placed first, it would make "resume" find a file it did not write.
    for (const auto& c : cases) {
        if (c.locked) SaveLoadManager::LockSaving();
        Engine::Application::SetPaused(c.pause);
        EXPECT_EQ(std::filesystem::exists(SaveFile("data_levels")), c.written) << c.what;
        // Resuming and a forced unlock give the next case the same start, whatever this one set.
        Engine::Application::SetPaused(false);
        SaveLoadManager::UnlockSaving(true);
    }
    EXPECT_NE(LineOf("Application ending after "), -1);
    EXPECT_EQ(SavedLevelsField("CurrentLevelName"), "demo_01");
}

TEST_F(GameFlow, ADamagedNotificationsFileIsSetAsideAndThePauseStillSaves) {
    // The first text has a number where a title's text belongs. The second has an id of 2^32 + 1,
    // which does not fit in 32 bits and would turn into 1 if it were simply cut.
    const char* damaged[] = {
        R"({"notifications":[{"id":1,"fire_time":"2026-01-01T00:00:00Z","title":5}]})",
        R"({"notifications":[{"id":4294967297,"fire_time":"2026-01-01T00:00:00Z"}]})",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        // The copy set aside in the round before is removed, so the check at the end speaks for
        // this text alone.
        std::filesystem::remove(folder / "notifications.json.damaged");
        std::ofstream(folder / "notifications.json") << text;
        FreshRun();
        RunToLevel("Levels/demo_01");
        // Clears earlier saves after the level is up, so the file found below must come from this
        // pause, after the damaged notifications were met.
        std::filesystem::remove_all(folder / "savegame");
        Engine::Application::SetPaused(true);
        EXPECT_TRUE(std::filesystem::exists(SaveFile("data_levels")));
        Engine::Application::SetPaused(false);
        EXPECT_TRUE(std::filesystem::exists(folder / "notifications.json.damaged"));
    }
}

TEST_F(GameFlow, TheRealEndWhileSavingIsLockedWritesTheGameAsItWasWhenTheLockWasTaken) {
    // Stamps the live model with a text that the save also holds, so the saved value tells at
    // which moment the game was captured. It captures nothing, which lets it pass as the plain
    // function pointer that the cases take.
    auto mark = [](const char* value) { AppContext::Models->LevelsModel->LastLevelId = value; };
    struct Case {
        const char* what;
        void (*play)(void (*mark)(const char*));
        const char* saved;  // "LastLevelId" of the save the end writes
    } cases[] = {
        {"free: the end's pause saves the game as it is", [](auto mark) { mark("end"); }, "end"},
        {"locked: the game when the lock was taken, not the talk half done",
         [](auto mark) {
             mark("lock taken");
             SaveLoadManager::LockSaving();
             SaveLoadManager::LockSaving();  // a nested lock takes nothing new
             mark("talk half done");
             // This releases one of the two locks, so saving is still locked at the end. The save
             // therefore holds "lock taken", although the live model has moved on twice since.
             SaveLoadManager::UnlockSaving(false);
             mark("end");
         },
         "lock taken"},
        {"locked again after it came free: the second lock's game",
         [](auto mark) {
             mark("first lock");
             SaveLoadManager::LockSaving();
             // The only lock is released here, so the game kept for it no longer counts. The next
             // lock captures the game anew, after "second lock" was stamped.
             SaveLoadManager::UnlockSaving(false);
             mark("second lock");
             SaveLoadManager::LockSaving();
             mark("end");
         },
         "second lock"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FreshRun();
        RunToLevel("Levels/demo_01");
        // Without this, a save written earlier in the run could be read in place of the one the
        // end writes.
        std::filesystem::remove_all(folder / "savegame");
        c.play(mark);
        Engine::Runtime::Run(0, false);  // the application's end: its pause, then its quitting
        EXPECT_EQ(SavedLevelsField("LastLevelId"), c.saved);
        EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
    }
}

TEST_F(GameFlow, StartingALevelWithASaveUnlocksSavingAndWritesBeforeTheSceneGoes) {
    RunToLevel("Levels/demo_01");
    // Locked twice on purpose: releasing a single lock would leave saving locked, so the start has
    // to clear them all.
    SaveLoadManager::LockSaving();
    SaveLoadManager::LockSaving();
    AppContext::StartGameLevel("demo_02", true, -1);
    EXPECT_FALSE(SaveLoadManager::IsLockedSaving());
    // No frame has run since the start, so the save is written inside the call, and it already
    // names the new level and not the one being left.
    EXPECT_EQ(SavedLevelsField("CurrentLevelName"), "demo_02");
    EXPECT_TRUE(Loaded("LevelScene")) << "the old level is still there when the save is written";
}

namespace {
// The challenge being played, or 0.
int ActivePuzzleChallangeId() {
    const auto* actual = AppContext::Models->PuzzleChallangeModelsReadOnly().GetActualPuzzleChallange();
    return actual ? actual->GetId() : 0;
}
}  // namespace

TEST_F(GameFlow, DailyPuzzleChallangeRunsUntilTheNextOtherStart) {
    RunToLevel("Levels/demo_01");
    struct Case {
        const char* what;
        std::function<void()> stop;
    } cases[] = {
        {"a level without challenge", [] { AppContext::StartGameLevel("demo_01", false, -1); }},
        {"the map", [] { AppContext::StartMap(false); }},
        {"the camp", [] { AppContext::StartCamp(false); }},
    };
    for (const auto& c : cases) {
        // The last argument ties a challenge to the level start and -1 stands for none, so the
        // first case ends the challenge merely by starting a level without one.
        AppContext::StartGameLevel("demo_02", false, 7);
        EXPECT_EQ(ActivePuzzleChallangeId(), 7) << c.what;
        c.stop();
        EXPECT_EQ(ActivePuzzleChallangeId(), 0) << c.what;
    }
    // By its definition: challenge 2 is played in location 2, whose first level is demo_03.
    AppContext::StartGameDailyPuzzleChallange(2, false);
    EXPECT_EQ(ActivePuzzleChallangeId(), 2);
    ASSERT_TRUE(StepUntil([] { return LevelReady() && Loaded("Levels/demo_03"); }));
    // Errors from the starts above are dropped, so the count of one belongs to the unknown
    // challenge 99. That start must leave challenge 2 active and not clear it first.
    errors.clear();
    AppContext::StartGameDailyPuzzleChallange(99, false);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(ActivePuzzleChallangeId(), 2) << "an unknown challenge changes nothing";
}

TEST_F(GameFlow, StartGameLocationPlaysTheLocationsLevelFromItsStart) {
    RunToLevel("Levels/demo_01");
    auto& levels = *AppContext::Models->LevelsModel;
    // Leftovers of an earlier visit are planted here. Had the start kept them, the player would be
    // placed by the "east" entrance and not at the level's own start.
    levels.LastLevelId = "demo_01";
    levels.LastLevelEntranceId = "east";
    AppContext::StartGameLocation(2, 5, false);
    EXPECT_EQ(levels.CurrentLevelName, "demo_03");
    EXPECT_EQ(levels.LastLevelId, "");
    EXPECT_EQ(levels.LastLevelEntranceId, "");
    ASSERT_TRUE(StepUntil([] { return LevelReady() && Loaded("Levels/demo_03"); }));
}

TEST_F(GameFlow, ALevelStartListensToItsQuestsAndAFinishedQuestOpensItsRewards) {
    RunToLevel("Levels/demo_01");
    auto& quests = *AppContext::Models->QuestsModel;
    const auto* wax = quests.GetQuestStepObjectiveModel(20111);
    ASSERT_NE(wax, nullptr);
    auto& player = *AppContext::Models->PlayerModel;
    // The test changes only the inventory and calls no quest code, so the objective can finish
    // only if the quests are listening to the player's model.
    player.AddMaterialToInventory(200, 3, true, true);
    EXPECT_TRUE(wax->GetIsFinished()) << "the new game's first quest listens in its first level";
    Model::Quests::PlayerTalkToEvent talk;
    talk.NpcId = 2;
    // Raises the talk by hand in place of a real conversation with npc 2. It completes what the
    // wax step left open, and quest 201 finishes.
    quests.Events.OnPlayerTalkTo.Raise(talk);
    ASSERT_TRUE(quests.GetQuestModel(201)->GetIsFinished());
    auto popups = Engine::SceneManager::FindObjectsOfType<UI::Popups::RewardsPopup>();
    ASSERT_EQ(popups.size(), 2u) << "the wax step's rewards and the quest's";
    // The last popup is taken as the quest's, since its step finished earlier; the title and the
    // cause checked below confirm it.
    const auto& config = *popups.back()->Config();
    EXPECT_EQ(config.Title, "Quest Complete");
    EXPECT_TRUE(config.HasVideoReward);
    EXPECT_EQ(config.Cause, UI::Popups::RewardsPopupConfig::RewardCause::QuestCompleted);
    EXPECT_EQ(config.Rewards.size(), 2u);

    // The second argument becomes the current questline, as the check after it shows.
    AppContext::StartGameLocation(2, 22, false);
    EXPECT_EQ(quests.ActualQuestlineId, 22);
}

TEST_F(GameFlow, TileIdsCountInTheWidthOfTheLevelBeingPlayed) {
    using Utils::TilePos;
    RunToLevel("Levels/demo_01");
    auto& levels = *AppContext::Models->LevelsModel;
    ASSERT_NE(levels.CurrentLevel, nullptr);
    // An id is x + y * width, so tile (2, 1) is 2 + 1 * 8 = 10 here. Once the width is 7, the same
    // tile becomes 2 + 1 * 7 = 9, so ids from levels of different widths cannot be compared.
    EXPECT_EQ(TilePos::GetTileId(2, 1), 2 + 8) << "the start level is 8 tiles wide";
    levels.CurrentLevel->Init(7, 3);
    EXPECT_EQ(TilePos::GetTileId(2, 1), 9);
    // Both 2.5 and 1.5 round to 2, which gives 2 + 2 * 7 = 16. The middle coordinate is the height
    // and plays no part.
    EXPECT_EQ(TilePos::GetTileIdFromPosition(2.5f, 4.0f, 1.5f), 2 + 2 * 7) << "halves go to even";
    // The way back divides by the same width: 20 = 2 * 7 + 6, so y is 2 and x is 6.
    TilePos back = TilePos::GetLevelTilePos(20);
    EXPECT_EQ(back.x, 6);
    EXPECT_EQ(back.y, 2);
    AppContext::StartMap(false);
    // The throw is expected straight after the start, with no frame stepped: the current level is
    // let go when the switch begins, not when the map appears.
    EXPECT_THROW(TilePos::GetTileId(1, 1), std::logic_error) << "no current level on the map";
}

TEST_F(GameFlow, TheDebugExportHoldsEverySavePartOfTheLiveGame) {
    RunToLevel("Levels/demo_01");
    // Changes the live game after loading, so an export that merely repeated the loaded state
    // would differ.
    AppContext::Models->PlayerModel->AddMaterialToInventory(100, 7, true, true);
    AppContext::GetInstance()->ExportDebugSessionData();
    ASSERT_NE(AppContext::GetInstance()->DEBUG_SESSION_DATA, nullptr);
    const Sessions& exported = *AppContext::GetInstance()->DEBUG_SESSION_DATA;
    int parts = 0;
    // Each part names its field in the exported data and the model method that produces it. The
    // two are compared as JSON text, which covers all their saved fields without listing them
    // here.
    ForEachSavePart([&](const auto& part) {
        ++parts;
        ASSERT_NE(exported.*part.Member, nullptr) << part.File;
        EXPECT_EQ(RecordJson::ToText(*(exported.*part.Member)), RecordJson::ToText(*(AppContext::Models.get()->*part.Export)()))
            << part.File;
    });
    // The fixed count fails if the visit covers no parts at all, and also when a save part is
    // added or removed, so this number has to change along with the list.
    EXPECT_EQ(parts, 6);
}

TEST_F(GameFlow, PreloadAddressablesRunsOnceAlthoughEveryLevelLoadAsks) {
    RunToLevel("Levels/demo_01");
    AppContext::StartGameLevel("demo_02", false, -1);
    ASSERT_TRUE(StepUntil([] { return LevelReady() && Loaded("Levels/demo_02"); }));
    // The log has not been cleared since the run began, so the count covers both level loads.
    EXPECT_EQ(CountOf("******* Prealoding addressables!"), 1);
    EXPECT_EQ(Engine::Preferences::GetInt("loading_time"), 1) << "counted for the first level of a run only";
}

TEST_F(GameFlow, LevelCommandsReachTheLoadedLevelsHub) {
    RunToLevel("Levels/demo_01");
    auto* hub = AppContext::LevelManager.Get();
    ASSERT_NE(hub, nullptr);
    std::vector<bool> floors;
    hub->Events.OnTriggerFloorActivateChangedEvent.Add(
        [&](const Game::Level::TriggerFloorActivateChangedEvent& e) { floors.push_back(e.IsActivated); });
    int moved = 0;
    // The listener expects a null actor, because the change is reported for the level as a whole
    // and not for one that moved.
    hub->RegisterOnActorMoved([&](Game::Level::Actors::ActorBase* actor) {
        EXPECT_EQ(actor, nullptr);
        ++moved;
    });

    ContentTriggerFloor floor(std::string("floor-1"));
    // The command gets only the floor, not the hub, so the event arriving at the hub shows that it
    // finds the loaded level by itself.
    Commands::Level::LevelTriggerFloorActivateCommand(floor, true, nullptr);
    Commands::Level::LevelTriggerFloorActivateCommand(floor, false, nullptr);
    EXPECT_EQ(floors, (std::vector<bool>{true, false}));
    // Still true after the floor was switched off again: the mark records a use, not the present
    // state.
    EXPECT_TRUE(floor.IsUsedAtLeastOnce);

    // The argument decides whether listeners are told. With false the walkable tiles are only
    // marked stale; with true the actor-moved listeners are called as well, which raises the count
    // to 1.
    hub->SetWalkableDirty(false);
    EXPECT_TRUE(Game::Level::LevelManager::IsWalkableDirty());
    EXPECT_EQ(moved, 0) << "a plain stale mark tells no actor-moved listener";
    hub->SetWalkableDirty(true);
    EXPECT_EQ(moved, 1);
}

TEST_F(GameFlow, SwitchingReportsCamerasThatDrawIntoATexture) {
    RunToLevel("Levels/demo_01");
    auto* screenCamera = Engine::GameObject::Create("ScreenCamera");
    screenCamera->AddComponent<Engine::Camera>();
    auto* mirrorCamera = Engine::GameObject::Create("MirrorCamera");
    // The target texture is the only difference between the two cameras, so it alone must decide
    // which name is reported.
    mirrorCamera->AddComponent<Engine::Camera>()->targetTexture = std::make_shared<Engine::RenderTexture>(512, 512);
    AppContext::StartMap(false);
    // Counted before any frame runs, so the report is made while the switch begins and the cameras
    // of the old scene still exist.
    EXPECT_EQ(CountOf("Camera with render target texture active found! MirrorCamera"), 1);
    EXPECT_EQ(CountOf("Camera with render target texture active found! ScreenCamera"), 0);
}

TEST_F(GameFlow, TheGameServicesTickFromTheFirstFrameOfANormalGame) {
    // The intro has not been marked as seen, so no level is loaded during these ten frames. The
    // services must work without one.
    Step(10);
    ASSERT_NE(AppContext::Services, nullptr);
    ASSERT_NE(AppContext::GameNotificationManager, nullptr);
    EXPECT_EQ(AppContext::GameNotificationManager->GetActiveGameNotificationType(), GameNotificationType::NONE)
        << "a new game has not run out of energy yet";
    // The packaged shop: every offer definition is available and has rewards.
    EXPECT_EQ(AppContext::Models->ShopModel->Offers.size(), AppContext::Definitions->GetOfferDefinitions().size());
    // Ten frames have run and the line stands once, so the offers are not updated again in each
    // frame.
    EXPECT_EQ(CountOf("******************* Updating shop offers.."), 1) << "the first tick only";
    EXPECT_NE(Find<SpecialOfferManager>(), nullptr);
    EXPECT_NE(Find<RateBoxManager>(), nullptr);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(GameFlow, TheSpecialOfferPopupOpensOnceAndItsCloseSetsWhenItComesBack) {
    RunToLevel("Levels/demo_01");
    auto& shop = *AppContext::Models->ShopModel;
    Model::Shop::ShopOfferModel* offer = shop.GetFirstOfferByCategory(1);
    ASSERT_NE(offer, nullptr) << "the packaged shop has a special offer";
    ASSERT_FALSE(offer->IsExpired(AppContext::ServerTime));
    // The popup needs both this unlocking event and a due time; the earliest possible date below
    // makes it due at once.
    AppContext::Models->PlayerModel->AddHappenedEvent(HappenedEventId::SPECIAL_OFFER_POPUP_UNLOCKED);
    shop.SetNextSpecialOfferPopupTime(DateTime::MinValue());
    lines.clear();
    // Steps 717 frames with the popup open from early on. One that did not hold its trigger back
    // would be logged more than once.
    Step(239 * 3);
    EXPECT_EQ(CountOf("- UI - special offer popup: "), 1) << "an open popup keeps the trigger quiet";
    auto* popup = Find<UI::Popups::Shop::SpecialOfferPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->IsOpen());
    popup->ClosePopup();
    // Closing has moved the next time past the server's present time. The same 717 frames after it
    // must therefore bring no popup, although the offer has not expired.
    EXPECT_LT(AppContext::ServerTime, shop.NextSpecialOfferPopupAt);
    lines.clear();
    Step(239 * 3);
    EXPECT_EQ(CountOf("- UI - special offer popup: "), 0);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(GameFlow, TheErrorLogNamesTheLevelAndTheTileThePlayerStandsOn) {
    RunToLevel("Levels/demo_01");
    auto* player = AppContext::LevelManager.Get()->GetPlayer();
    ASSERT_NE(player, nullptr);
    // Built from the live model, so the expected text follows whatever level and energy a new game
    // starts with.
    const std::string playerPart = "PlayerLevel:" + Engine::Numbers::Format(AppContext::Models->PlayerModel->GetLevel()) +
                                   "; PlayerEnergy:" +
                                   Engine::Numbers::Format(AppContext::Models->PlayerModel->GetEnergy()) + "; ";
    EXPECT_EQ(Service<IAppFlow>().ErrorLogCustomData(),
              "LevelName:demo_01; PlayerPositionInLevel:x=1,y=1; " + playerPart);

    // The actor's tile, halves to even, not its record's.
    player->transform()->SetPosition(Engine::Vector3(4.5f, 0.0f, 2.0f));
    // The actor was moved without touching its record. The text follows the actor: 4.5 rounds to
    // 4, and the third coordinate, 2, is reported as y.
    EXPECT_EQ(Service<IAppFlow>().ErrorLogCustomData(),
              "LevelName:demo_01; PlayerPositionInLevel:x=4,y=2; " + playerPart);

    AppContext::StartMap(false);
    // Three frames are too few for the map to appear, so the level part must be gone while the
    // switch is still under way. It is left out whole, and no empty name or position takes its
    // place.
    Step(3);
    EXPECT_EQ(Service<IAppFlow>().ErrorLogCustomData(), playerPart) << "no level, no position";
}

}  // namespace
}  // namespace GameFlow
