// The packaged map scene on the game's own data: the lock status of locations and shields by
// each rule, the unlock sequence left to right with its commands and records, taps on shields
// and islands, the location markers, the map screen's items and buttons, and Escape back to
// the level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/animation/Animation.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Graphic.h"
#include "gamestate/models/dailypuzzle/DailyPuzzleChallangeModels.h"
#include "ui/Widgets/SharedComponents/TimerBehaviour.h"
#include <chrono>
#include <thread>
#include "frame/Constants.h"
#include "gamestate/models/Models.h"
#include "gamestate/models/quests/QuestModel.h"
#include "gamestate/models/quests/QuestStepModel.h"
#include "level/core/LevelManager.h"
#include "tests/app/GameFlowFixture.h"
#include "ui/Popups/Dialogs/ChapterLockedPopup.h"
#include "ui/Popups/Dialogs/WarningPopup.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Popups/Dialogs/InfoPopup.h"
#include "ui/Screens/CampScreen.h"
#include "ui/Screens/CustomInfoButtonBehaviour.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/EventSystem.h"
#include "ui/Screens/IngameScreen.h"
#include "ui/Screens/MapItemBehaviour.h"
#include "ui/Screens/MapScreen.h"
#include "ui/Popups/Quests/QuestPopup.h"
#include "ui/Screens/MarkerBottomScreen.h"
#include "ui/Widgets/Markers/MapLocationBottomMarker.h"
#include "ui/Widgets/Markers/MapLocationMarkerBehaviour.h"
#include "ui/Widgets/Markers/MapLocationTopMarker.h"
#include "ui/Widgets/SharedComponents/MaterialInfoBehaviour.h"
#include "world/map/MapCamera.h"
#include "world/map/MapChapterShieldBehaviour.h"
#include "world/map/MapLocationBehaviour.h"
#include "world/map/MapManager.h"
#include "world/map/MapSceneIslandHandler.h"

namespace {

using Game::Map::MapCamera;
using Game::Map::MapChapterShieldBehaviour;
using Game::Map::MapLocationBehaviour;
using Game::Map::MapManager;
using Game::Map::MapObjectBehaviour;
using Status = Game::Map::MapObjectBehaviour::LockStatus;
using UI::Screens::MapScreen;

// Fixture on the real map scene. Its helpers go in stages: ToTheLevel starts a new game, ToTheMap
// loads the scene, and ToTheMapScreen waits for the sequence to end. Progress that should
// influence the sequence has to be arranged before ToTheMap.
class MapSequenceTest : public GameFlow::GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        ToTheLevel();
    }
    // Tests that loop over cases call this again for each case, so that quests, fame and seen
    // records from one case do not reach the next.
    void ToTheLevel() {
        Engine::Preferences::SetInt("seen_disclaimer", 1);
        FreshRun();
        ASSERT_TRUE(StepUntil([] {
            auto* hub = AppContext::LevelManager.Get();
            return hub != nullptr && hub->IsLevelReady() && UI::Screens::IngameScreen::IsOpened();
        }));
    }
    // Into the map scene, up to the frame its manager starts its sequence.
    void ToTheMap() {
        // Loading is spread over frames, so the scene, its manager and its camera are all awaited
        // before a test touches them.
        AppContext::StartMap(false);
        ASSERT_TRUE(StepUntil([] { return Loaded("MapScene") && AppContext::MapManager && MapCamera::Instance(); }));
    }
    void ToTheMapScreen() {
        ToTheMap();
        // The limit is generous because the screen opens only after the flights and animations, if
        // there are any.
        ASSERT_TRUE(StepUntil([] { return MapScreen::IsOpened(); }, 600));
    }
    // Sets the objectives' flags directly and hands out nothing, so a caller that needs the fame
    // from a quest must add it separately.
    static void FinishQuest(int questId) {
        auto* quest = AppContext::Models->QuestsModel->FindQuestModel(questId);
        ASSERT_NE(quest, nullptr) << questId;
        for (auto& step : quest->QuestlineQuestStepModels)
            for (auto& objective : step->QuestlineQuestStepObjectiveModels) objective->IsFinished = true;
    }
    static void AddFame(int amount) { AppContext::Models->PlayerModel->AddMaterialToInventory(5, amount, true, true); }
    // Both quests of the first location done, with the fame their rewards bring: the second
    // chapter opens and its questline begins.
    static void FinishFirstLocation() {
        // The questline check comes last because it has to find both quests finished and the fame
        // already there. Without this whole arrangement location 2 stays Locked, as the case that
        // finishes only quest 202 shows.
        FinishQuest(201);
        FinishQuest(202);
        AddFame(100);
        AppContext::Models->QuestsModel->CheckToCreateNewQuestline();
    }
    // Searches the loaded objects on every call and gives null if none has the id. The pointer
    // belongs to the current load of the scene, so ask again after the map has been reopened.
    static MapLocationBehaviour* Location(int id) {
        for (auto* location : Engine::SceneManager::FindObjectsOfType<MapLocationBehaviour>())
            if (location->LocationId == id) return location;
        return nullptr;
    }
    static MapChapterShieldBehaviour* Shield(int id) {
        for (auto* shield : Engine::SceneManager::FindObjectsOfType<MapChapterShieldBehaviour>())
            if (shield->ChapterId == id) return shield;
        return nullptr;
    }
    static UI::Widgets::Markers::MapLocationMarkerBehaviour* Marker(int locationId) {
        // The bottom marker is tested first because the id is read through it; a marker without
        // one is passed over.
        for (auto* marker : Engine::SceneManager::FindObjectsOfType<UI::Widgets::Markers::MapLocationMarkerBehaviour>())
            if (marker->BottomMarker && marker->BottomMarker->LocationId() == locationId) return marker;
        return nullptr;
    }
    // A press and release on the middle of a UI element.
    void TapOnUi(Engine::Component& element) {
        // The rectangle is taken in screen coordinates, the space the pointer input uses. Press
        // and release fall in separate frames, so the game sees two distinct events rather than
        // both at once.
        const auto rect = Engine::ScreenRectOf(*element.GetComponent<Engine::RectTransform>());
        ASSERT_TRUE(rect.has_value());
        const Engine::Vector2 centre{rect->x + rect->width / 2, rect->y + rect->height / 2};
        Engine::Input::FeedPointerPress(centre);
        Step();
        Engine::Input::FeedPointerRelease(centre);
        Step();
    }
    static const auto& Player() { return AppContext::Models->PlayerModelReadOnly(); }
    static float CameraX() { return MapCamera::Instance()->transform()->position().x; }
    // The flag picks which of the two ids is compared, since a puzzle and a questline may share a
    // number. The map screen must be open, because its items are read without a check.
    static UI::Screens::MapItemBehaviour* Item(bool puzzle, int id) {
        for (auto* item : MapScreen::Opened()->Items())
            if ((puzzle ? item->PuzzleChallangeId() : item->QuestlineDefId()) == id) return item;
        return nullptr;
    }
    static void CloseMapScreen() {
        MapScreen::Close();
    }
    // A tap where the main camera sees the object's world point.
    void TapAt(Engine::Vector3 world) {
        // The point is projected through the camera as it stands now, so a test that moves the
        // camera must do so before calling this.
        const Engine::Vector3 screen = Engine::Camera::main()->WorldToScreenPoint(world);
        Engine::Input::FeedPointerPress({screen.x, screen.y});
        Step();
        Engine::Input::FeedPointerRelease({screen.x, screen.y});
        Step();
    }
};

// Each location is a bare object with nothing but its id, and its status is read without stepping
// a frame. The result therefore comes from the game's models and not from anything in a scene.
TEST_F(MapSequenceTest, ALocationsStatusFollowsItsQuestItsVisitsAndItsSeenRecord) {
    struct Case {
        const char* what;
        int locationId;
        std::function<void()> arrange;
        Status expected;
    };
    const Case cases[] = {
        {"the first location: its quest is open and its level visited", 1, [] {}, Status::Unlocked},
        {"its quest locked", 2, [] {}, Status::Locked},
        {"no quest at all", 99, [] {}, Status::Locked},
        {"its quest's questline not begun", 2, [] { FinishQuest(202); }, Status::Locked},
        {"its quest open, never visited nor seen", 2, [] { FinishFirstLocation(); }, Status::UnlockAnimation},
        {"a level visited before", 2,
         [] {
             // The arrangement is the same as in the case before, which gives UnlockAnimation.
             // Fetching the level with true is the one difference, and it is enough to count as a
             // visit.
             FinishFirstLocation();
             AppContext::Models->LevelsModel->GetLevel("demo_03", true);
         },
         Status::Unlocked},
        {"seen on the map before", 2,
         [] {
             FinishFirstLocation();
             // Again a single difference from the UnlockAnimation case: the seen record alone
             // keeps the animation from playing a second time.
             AppContext::Models->PlayerModel->AddLocationSeen(2, 0);
         },
         Status::Unlocked},
        {"its quest finished", 1, [] { FinishQuest(201); }, Status::Unlocked},
    };
    for (const Case& c : cases) {
        ToTheLevel();
        c.arrange();
        auto* object = Engine::GameObject::Create("Location");
        auto* location = object->AddComponent<MapLocationBehaviour>();
        location->LocationId = c.locationId;
        EXPECT_EQ(location->GetLockStatus(), c.expected) << c.what;
    }
}

// Version 0 fits every theme and the current APP_VERSION fits its own, while 1 stands for another
// theme. The cases hold only as long as APP_VERSION itself is not 1.
TEST_F(MapSequenceTest, ALocationOfAnotherThemeHidesItsVisualsAndStaysUnregistered) {
    ToTheMapScreen();
    auto* manager = AppContext::MapManager.Get();
    // Taken after the map's own objects have registered, so the comparison at the end counts just
    // the ones added here.
    const std::size_t before = manager->MapObjects().size();
    struct Case {
        int appVersion;
        bool shown;
    };
    for (const Case& c : {Case{1, false}, Case{0, true}, Case{static_cast<int>(Constants::APP_VERSION), true}}) {
        auto* object = Engine::GameObject::Create("Themed");
        auto* location = object->AddComponent<MapLocationBehaviour>();
        location->AppVersion = c.appVersion;
        // Gives each case its own id, 51 for version 1 and 50 for version 0, so the lookup below
        // cannot find the object of an earlier case.
        location->LocationId = 50 + c.appVersion;
        location->LockedState = Engine::GameObject::Create("Locked", object->transform());
        location->UnlockedState = Engine::GameObject::Create("Unlocked", object->transform());
        location->PathPoints = Engine::GameObject::Create("Path", object->transform());
        // The fields are filled in after the component was added, so the theme can only take
        // effect in this frame. Checking before it would show the children as they were created.
        Step();
        EXPECT_EQ(location->LockedState->activeSelf(), c.shown) << c.appVersion;
        EXPECT_EQ(location->PathPoints->activeSelf(), c.shown);
        EXPECT_EQ(manager->GetMapObject(50 + c.appVersion) != nullptr, c.shown);
    }
    // Of the three locations created, the two that are shown have registered.
    EXPECT_EQ(manager->MapObjects().size(), before + 2);
}

TEST_F(MapSequenceTest, AShieldsStatusFollowsFameAndItsChaptersEvent) {
    struct Case {
        int chapter;
        int fame;
        bool event;
        Status expected;
    };
    // The pair 99 and 100 pins the threshold of chapter 2 as inclusive. At 100 fame the event
    // decides the rest: without it the shield still has to animate, with it the shield is simply
    // open. Chapter 1 needs neither.
    const Case cases[] = {{1, 0, false, Status::Unlocked}, {2, 0, false, Status::Locked}, {2, 99, false, Status::Locked},
                          {2, 100, false, Status::UnlockAnimation}, {2, 100, true, Status::Unlocked}};
    for (const Case& c : cases) {
        ToTheLevel();
        // A case with 0 fame skips the call and keeps whatever a new game starts with.
        if (c.fame > 0) AddFame(c.fame);
        if (c.event) AppContext::Models->PlayerModel->AddHappenedEvent(HappenedEventId::MAP_CHAPTER_2_UNLOCKED);
        auto* shield = Engine::GameObject::Create("Shield")->AddComponent<MapChapterShieldBehaviour>();
        shield->ChapterId = c.chapter;
        EXPECT_EQ(shield->GetLockStatus(), c.expected) << c.chapter << " " << c.fame << " " << c.event;
    }
}

TEST_F(MapSequenceTest, WithNothingNewTheMapOpensAtOnceAtTheRightmostOpenObjectBehindTheLockedShield) {
    ToTheMap();
    // Three frames are the measure of "at once" here; a flight or an unlock animation would not
    // fit into them.
    ASSERT_TRUE(StepUntil([] { return MapScreen::IsOpened(); }, 3));
    auto* manager = AppContext::MapManager.Get();
    ASSERT_EQ(manager->MapObjects().size(), 6u);
    std::vector<float> xs;
    for (const auto& mapObject : manager->MapObjects()) xs.push_back(mapObject->transform()->position().x);
    // The manager keeps its list ordered by x, which is what makes the sequence run from left to
    // right whatever order the objects registered in.
    EXPECT_TRUE(std::is_sorted(xs.begin(), xs.end()));
    EXPECT_FLOAT_EQ(CameraX(), -6) << "the first location, the rightmost open object";
    // The lock takes the x of the shield itself, so the camera may go up to the closed chapter's
    // border but not beyond it.
    EXPECT_FLOAT_EQ(MapCamera::Instance()->ChapterLockPositionX(), Shield(2)->transform()->position().x);
    EXPECT_FALSE(Location(2)->UnlockedState->activeSelf());
    EXPECT_TRUE(Location(1)->UnlockedState->activeSelf());
    // An open location is recorded as seen even though nothing animated for it. The locked one is
    // not, so its animation is still due on a later visit.
    EXPECT_TRUE(Player().IsSeenLastLocationOnMap(1));
    EXPECT_FALSE(Player().IsSeenLastLocationOnMap(2));
    EXPECT_EQ(CountOf("UnlockChapterCommand"), 0) << "chapter 1 opens without the command";
    EXPECT_TRUE(Player().IsHappenedEvent(HappenedEventId::MAP_CHANGE_SEEN));
    EXPECT_EQ(manager->GetMapObject(3), Location(3));
    // An id that no registered object carries gives null.
    EXPECT_EQ(manager->GetMapObject(7), nullptr);
}

// With the first location finished, both shield 2 and location 2 wait for their animation. The
// shield stands further left, so it goes first. The two records differ in time: the chapter's
// event is set while its shield is still playing, the location's seen record only at the end.
TEST_F(MapSequenceTest, NewlyOpenedObjectsAnimateLeftToRightAndAreRecordedOnlyAfterTheAnimations) {
    FinishFirstLocation();
    ToTheMap();
    // Both pointers belong to this load of the scene. The second visit further down replaces the
    // scene and must not use them.
    auto* location = Location(2);
    auto* shield = Shield(2);
    ASSERT_TRUE(StepUntil([] { return Player().IsHappenedEvent(HappenedEventId::MAP_CHAPTER_2_UNLOCKED); }, 120));
    EXPECT_TRUE(shield->GetComponent<Engine::Animation>()->IsPlaying());
    EXPECT_NEAR(CameraX(), shield->transform()->position().x, 0.05) << "the camera flew to the shield first";
    EXPECT_EQ(CountOf("UnlockChapterCommand 2"), 1);
    EXPECT_FALSE(location->IslandHandler->IsUnlocking()) << "the location comes second";
    EXPECT_FALSE(MapScreen::IsOpened());
    // The sequence plays one object at a time, with a flight before each, so the location starts
    // after the shield's turn.
    ASSERT_TRUE(StepUntil([&] { return location->IslandHandler->IsUnlocking(); }, 120));
    EXPECT_NEAR(CameraX(), location->transform()->position().x, 0.05);
    EXPECT_FALSE(MapScreen::IsOpened());
    EXPECT_FALSE(Player().IsSeenLastLocationOnMap(2)) << "seen only once every animation is done";
    ASSERT_TRUE(StepUntil([] { return MapScreen::IsOpened(); }, 120));
    EXPECT_TRUE(Player().IsSeenLastLocationOnMap(2));
    // The status is worked out anew from the records just made, so it changes from UnlockAnimation
    // to Unlocked without anything being stored on the object.
    EXPECT_EQ(location->GetLockStatus(), Status::Unlocked);
    EXPECT_EQ(shield->GetLockStatus(), Status::Unlocked);
    EXPECT_TRUE(location->UnlockedState->activeSelf());
    EXPECT_FALSE(location->LockedState->activeSelf());
    EXPECT_NE(location->HighlightParticle(), nullptr) << "its quest is open";

    // The next visit animates nothing: the screen opens right away.
    AppContext::StartMap(false);
    // Waits for the old manager to go first. The map screen of the first visit is still open at
    // this point, so waiting for an open screen alone could succeed before the new scene has
    // loaded.
    ASSERT_TRUE(StepUntil([] { return !AppContext::MapManager; }));
    ASSERT_TRUE(StepUntil([] { return MapScreen::IsOpened(); }));
    ASSERT_TRUE(AppContext::MapManager);
    for (auto* handler : Engine::SceneManager::FindObjectsOfType<Game::Map::MapSceneIslandHandler>())
        EXPECT_FALSE(handler->IsUnlocking()) << handler->name();
    EXPECT_FLOAT_EQ(MapCamera::Instance()->ChapterLockPositionX(), MapCamera::NO_CHAPTER_LOCK);
    EXPECT_FLOAT_EQ(CameraX(), 1) << "the rightmost open object, now past the open shield";
    // The total over both visits is still one, so reopening the map does not send the command
    // again.
    EXPECT_EQ(CountOf("UnlockChapterCommand 2"), 1);
}

TEST_F(MapSequenceTest, TheShieldOfTheFirstLockedChapterOpensTheChapterLockedPopupAndIslandsShake) {
    ToTheMapScreen();
    using UI::Popups::ChapterLockedPopup::ChapterLockedPopup;
    // Counts only popups that are open, since the search may also return instances that are loaded
    // but closed.
    auto openPopups = [] {
        int n = 0;
        for (auto* popup : Engine::SceneManager::FindObjectsOfType<ChapterLockedPopup>())
            if (popup->IsOpen()) ++n;
        return n;
    };
    // The tap aims 0.8 above the shield's origin, where its body can be hit.
    TapAt(Shield(1)->transform()->position() + Engine::Vector3{0, 0.8f, 0});
    EXPECT_EQ(openPopups(), 0) << "an open chapter";
    TapAt(Shield(2)->transform()->position() + Engine::Vector3{0, 0.8f, 0});
    Step(2);
    EXPECT_EQ(openPopups(), 1) << "the first locked chapter";
    for (auto* popup : Engine::SceneManager::FindObjectsOfType<ChapterLockedPopup>()) popup->ClosePopup();
    // Gives the popup time to close, so that it is not counted after the next tap.
    Step(15);
    // The fame lifts chapter 2 over its threshold while the scene stays as it is. The tap then
    // opens nothing, so it goes by the current fame and not by the state in which the shield was
    // drawn.
    AddFame(100);
    TapAt(Shield(2)->transform()->position() + Engine::Vector3{0, 0.8f, 0});
    Step(2);
    EXPECT_EQ(openPopups(), 0) << "every chapter open";

    // A locked island shakes, taken at the press point; it opens nothing (its marker does).
    auto* island = Location(3)->IslandHandler.Get();
    // Brings island 3 into view by moving the transform directly, without a flight that would lock
    // the controls. The frame after it lets the new position take effect before the tap is
    // projected.
    MapCamera::Instance()->transform()->SetPosition({Location(3)->transform()->position().x, 14, -13});
    Step();
    TapAt(Location(3)->transform()->position() + Engine::Vector3{0, 0.5f, 0});
    // The flag is false while a shake is under way, so this shows that the tap reached the island.
    EXPECT_FALSE(island->CanShakeMe);
    // A popup or a level start may come some frames after a tap, so the checks wait before they
    // conclude that nothing opened.
    Step(40);
    EXPECT_FALSE(IsOpen<UI::Popups::WarningPopup::WarningPopup>());
    EXPECT_FALSE(Loaded("LevelScene")) << "an island tap starts nothing";
}

TEST_F(MapSequenceTest, TheMapScreenListsPuzzlesThenUnlockedQuestlinesAndRebuildsWithoutDuplicates) {
    ToTheMapScreen();
    // Pairs both ids of every item in display order. Comparing two such lists shows added, lost
    // and reordered items alike.
    auto itemsOf = [] {
        std::vector<std::pair<int, int>> ids;
        for (auto* item : MapScreen::Opened()->Items()) ids.emplace_back(item->PuzzleChallangeId(), item->QuestlineDefId());
        return ids;
    };
    const auto first = itemsOf();
    ASSERT_FALSE(first.empty());
    bool questlines = false;
    for (const auto& [puzzle, questline] : first) {
        // Exactly one of the two ids is set; the other is negative.
        EXPECT_TRUE((puzzle >= 0) != (questline >= 0));
        if (questline >= 0) questlines = true;
        // Once a questline has been met, any later puzzle breaks the order.
        EXPECT_FALSE(questlines && puzzle >= 0) << "puzzles come first";
    }
    auto* screen = MapScreen::Opened();
    auto* again = UI::Popups::PopupManager::GetPopup<MapScreen>();
    screen->ClosePopup();
    Step(15);
    // The screen is filled a second time after closing. If the old items were kept, the list would
    // be longer than the first one.
    again->Init(std::make_shared<UI::Screens::MapScreenConfig>());
    Step();
    EXPECT_EQ(itemsOf(), first);
}

TEST_F(MapSequenceTest, EscapeLeavesTheMapForTheLastLevelAndTheCampLeadsBack) {
    ToTheMapScreen();
    Engine::Input::FeedKey("escape", true);
    Step();
    // The key is let go after one frame, so it does not count as held while the level loads and
    // cannot act there as well.
    Engine::Input::FeedKey("escape", false);
    // Both conditions are needed, because the level's scene may already be loaded while the map's
    // is still there.
    ASSERT_TRUE(StepUntil([] { return Loaded("LevelScene") && !Loaded("MapScene"); }));
    EXPECT_TRUE(Player().IsHappenedEvent(HappenedEventId::MAP_CLOSED));
    ASSERT_TRUE(StepUntil([] { return UI::Screens::IngameScreen::IsOpened(); }));
    EXPECT_EQ(AppContext::Models->LevelsModel->CurrentLevelName, "demo_01");
}

// Follows questline 20 through its fade, a tap and a second opening. The bounds on alpha are loose
// in the middle and exact at the ends, so the test fixes the length of the fade only roughly.
TEST_F(MapSequenceTest, AQuestlineItemFadesInUntilItHasBeenShownAndItsTapBlocksWhileTheCameraFlies) {
    ToTheMapScreen();
    auto* item = Item(false, 20);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->FadesInAfterEnable());
    EXPECT_FLOAT_EQ(item->CanvasGroup->alpha, 0);
    Step(45);
    EXPECT_GT(item->CanvasGroup->alpha, 0.3f);
    EXPECT_LT(item->CanvasGroup->alpha, 1);
    Step(50);
    EXPECT_FLOAT_EQ(item->CanvasGroup->alpha, 1);

    auto* screen = MapScreen::Opened();
    ASSERT_FALSE(screen->FullScreenRaycastBlocker->activeSelf());
    item->Button->Click();
    EXPECT_TRUE(screen->FullScreenRaycastBlocker->activeSelf());
    EXPECT_TRUE(MapCamera::Instance()->IsControlLocked());
    // The popup waits half a second, about 15 steps at 30 steps a second. After 14 the blocker is
    // still up and nothing is logged; 3 steps later the blocker is gone and the popup has come.
    Step(14);
    EXPECT_TRUE(screen->FullScreenRaycastBlocker->activeSelf());
    EXPECT_EQ(LineOf("questline popup 20"), -1);
    Step(3);
    EXPECT_FALSE(screen->FullScreenRaycastBlocker->activeSelf());
    EXPECT_GE(LineOf("questline popup 20"), 0);

    // Once its item was hidden, the quest counts as seen on the map: no fade on the next opening.
    CloseMapScreen();
    // The quest is recorded as seen when its item is hidden, not when it is shown, so the closing
    // has to run to its end before the record is checked.
    Step(15);
    EXPECT_TRUE(Player().IsQuestSeen(201, Model::Quests::QuestSeenData::State::SeenOnMap));
    UI::Popups::PopupManager::GetPopup<MapScreen>()->Init(std::make_shared<UI::Screens::MapScreenConfig>());
    Step();
    auto* again = Item(false, 20);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->FadesInAfterEnable());
    EXPECT_FLOAT_EQ(again->CanvasGroup->alpha, 1);
}

// The two badges are separate: the visibility badge is there before and after the timer ends,
// while the animation badge appears only when the puzzle is ready.
TEST_F(MapSequenceTest, APuzzleItemShowsItsNotReadyBadgeUntilItsTimerEndsThenBothReadyBadges) {
    ToTheMapScreen();
    auto* item = Item(true, 1);
    ASSERT_NE(item, nullptr) << "the first daily puzzle runs from the start";
    auto* model = AppContext::Models->PuzzleChallangeModels->ChallangeModels.front().get();
    ASSERT_EQ(model->Id, 1);
    // Opening a fifth of a second from now.
    const auto delay = static_cast<std::int64_t>(model->GetDefinition()->DelayToStart) * 10'000'000LL;
    // A second has 10,000,000 ticks, so 2,000,000 are 0.2 seconds. With a delay of 60 seconds, for
    // example, the puzzle would count as created 59.8 seconds ago and open in 0.2.
    model->CreatedTime = DateTime(AppContext::ServerTime.Ticks - delay + 2'000'000LL, DateTimeKind::Utc);
    // The item is set up again so that its badges and timer follow the changed creation time.
    item->InitDailyPuzzleChallange(1);
    using Badge = UI::Screens::MapItemBehaviour::BadgeState;
    EXPECT_EQ(item->VisibilityBadge(), Badge::PuzzleSeenNotReady);
    EXPECT_EQ(item->AnimationBadge(), Badge::None);
    EXPECT_TRUE(item->ChangeIndicatorVisibility->activeSelf());
    EXPECT_FALSE(item->ChangeIndicatorAnimation->activeSelf());
    EXPECT_TRUE(item->Timer->gameObject()->activeSelf());
    // Real time has to pass here. The 300 milliseconds outlast the 200 left on the timer, and the
    // two steps after them let the item notice.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Step(2);
    EXPECT_EQ(item->VisibilityBadge(), Badge::PuzzleSeenReady);
    EXPECT_EQ(item->AnimationBadge(), Badge::PuzzleSeenReady);
    EXPECT_TRUE(item->ChangeIndicatorAnimation->activeSelf());
}

// Goes round by the screens' own buttons. The open screen is asked for anew at each stop, because
// every change of scene replaces the one before, and each wait covers the scene as well as its
// screen.
TEST_F(MapSequenceTest, TheMapAndCampScreensLeadToEachOtherAndBackToTheLastLevel) {
    ToTheMapScreen();
    MapScreen::Opened()->CampButton->Click();
    ASSERT_TRUE(StepUntil([] { return Loaded("CampScene") && UI::Screens::CampScreen::IsOpened(); }));
    EXPECT_FALSE(Loaded("MapScene"));
    UI::Screens::CampScreen::Opened()->MapButton->Click();
    ASSERT_TRUE(StepUntil([] { return Loaded("MapScene") && MapScreen::IsOpened(); }));
    MapScreen::Opened()->LastLocationButton->Click();
    ASSERT_TRUE(StepUntil([] { return Loaded("LevelScene") && UI::Screens::IngameScreen::IsOpened(); }));
    EXPECT_EQ(AppContext::Models->LevelsModel->CurrentLevelName, "demo_01") << "the first quest's location";
}

TEST_F(MapSequenceTest, APressOnAUiControlLeavesTheCameraUnlessTheControlLetsItThrough) {
    ToTheMapScreen();
    Step(70);  // the opening flight's lock is over
    auto* shop = MapScreen::Opened()->ShopButton.Get();
    const auto rect = Engine::ScreenRectOf(*shop->GetComponent<Engine::RectTransform>());
    ASSERT_TRUE(rect.has_value());
    const Engine::Vector2 centre{rect->x + rect->width / 2, rect->y + rect->height / 2};
    auto pressAndRelease = [&] {
        Engine::Input::FeedPointerPress(centre);
        Step();
        // Read between press and release, the one moment when the camera would be following the
        // pointer.
        const bool tracked = MapCamera::Instance()->IsMouseDown();
        Engine::Input::FeedPointerRelease(centre);
        Step();
        return tracked;
    };
    EXPECT_FALSE(pressAndRelease()) << "the game's rule lets only the location markers through";
    // The rule is static and outlives this test, and its replacement holds a pointer to this
    // screen's button. It is therefore put back below, with no assertion in between that could
    // leave the test early.
    const auto passes = MapCamera::PressPassesThroughUi;
    MapCamera::PressPassesThroughUi = [shop](Engine::GameObject* selected) { return selected == shop->gameObject(); };
    EXPECT_TRUE(pressAndRelease());
    MapCamera::PressPassesThroughUi = passes;

    // The game's own rule: a location marker's button lets the press through.
    auto* marker = Marker(1);
    // Unlike the shop button, the marker lies over the map itself, so a drag that begins on it
    // must still be able to move the camera.
    ASSERT_NE(marker, nullptr);
    const auto markerRect = Engine::ScreenRectOf(*marker->BottomMarker->GetComponent<Engine::RectTransform>());
    ASSERT_TRUE(markerRect.has_value());
    Engine::Input::FeedPointerPress({markerRect->x + markerRect->width / 2, markerRect->y + markerRect->height / 2});
    Step();
    EXPECT_TRUE(MapCamera::Instance()->IsMouseDown());
    Engine::Input::FeedPointerRelease({markerRect->x + markerRect->width / 2, markerRect->y + markerRect->height / 2});
    Step();
}

TEST_F(MapSequenceTest, AFlightWithTheUiHiddenHidesTheScreensHoldersUntilControlReturns) {
    ToTheMapScreen();
    auto* holder = MapScreen::Opened()->HoldersToHideUI.front().Get();
    ASSERT_TRUE(holder->activeSelf());
    // The arguments are the delay in seconds, the target x and whether to hide the UI. The delay
    // of 0.5, the move of 1 and the last second make 2.5 seconds, about 75 steps: the holder is
    // still hidden after 70 and back after 80.
    MapCamera::AnimateToPositionX(0.5f, 0, true);
    EXPECT_FALSE(holder->activeSelf());
    Step(70);
    EXPECT_FALSE(holder->activeSelf()) << "half a second's delay, the second-long move and a second more";
    Step(10);
    EXPECT_TRUE(holder->activeSelf());
    EXPECT_FALSE(MapCamera::Instance()->IsControlLocked());
}

TEST_F(MapSequenceTest, TheMapScreensInfoButtonOpensTheInfoPopupWithItsTexts) {
    ToTheMapScreen();
    auto* info = Find<UI::Screens::CustomInfoButtonBehaviour>();
    ASSERT_NE(info, nullptr);
    Step();  // its listener comes with its start
    info->MainButton->Click();
    Step();
    auto* popup = Find<UI::Popups::InfoPopup::InfoPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsOpen());
    // The title shows that the popup was filled with this button's texts and not merely opened.
    EXPECT_EQ(popup->TitleText->text, "The world map");
}

}  // namespace

namespace {

TEST_F(MapSequenceTest, OnlyOpenLocationsGetAMarkerAtTheirIslandAndItGoesWithTheIsland) {
    ToTheMapScreen();
    std::vector<int> marked;
    for (auto* marker : Engine::SceneManager::FindObjectsOfType<UI::Widgets::Markers::MapLocationMarkerBehaviour>())
        marked.push_back(marker->BottomMarker->LocationId());
    // Comparing the whole list also rules out a second marker for the same location.
    EXPECT_EQ(marked, std::vector<int>{1}) << "the first location alone is open on a new game";
    auto* marker = Marker(1);
    // The marker lives in screen space and the island in the world, so the island is projected
    // first. Half a unit of tolerance allows for rounding.
    const Engine::Vector3 island = Engine::Camera::main()->WorldToScreenPoint(Location(1)->transform()->position());
    EXPECT_NEAR(marker->transform()->position().x, island.x, 0.5f);
    EXPECT_NEAR(marker->transform()->position().y, island.y, 0.5f);
    EXPECT_EQ(marker->TopMarker->LocationId(), 1);

    // The marker is a separate object from the island, so its removal is checked one frame after
    // the island is destroyed.
    Engine::Destroy(Location(1)->gameObject());
    Step();
    EXPECT_EQ(Marker(1), nullptr);
}

// Markers are made by hand for each case, so a locked location can be tested as well. Location 1
// has two chests: one taken leaves "1", and both taken give an empty text and the tick instead of
// a zero. For the locked location the name is filled in but its text is switched off.
TEST_F(MapSequenceTest, AMarkerNamesItsLocationWhenItsQuestIsOpenAndCountsItsChestsLeft) {
    ToTheMapScreen();
    struct Case {
        int locationId;
        bool developerMode;
        int chestsTakenOnDemo01;
        const char* name;
        bool nameShown;
        const char* chestsLeft;
        bool tick;
        Engine::Color background;
    };
    const Engine::Color harbor{0x3A / 255.0f, 0x6E / 255.0f, 0xA5 / 255.0f, 0.85f};
    const Engine::Color manor{0x6B / 255.0f, 0x2D / 255.0f, 0x5C / 255.0f, 0.85f};
    const Case cases[] = {
        {1, false, 0, "Hollow Harbor", true, "2", false, harbor},
        {1, true, 0, "[1]Hollow Harbor", true, "2", false, harbor},
        {1, false, 1, "Hollow Harbor", true, "1", false, harbor},
        {1, false, 2, "Hollow Harbor", true, "", true, harbor},
        {3, false, 0, "Gloom Manor", false, "1", false, manor},  // its quest is still locked
    };
    std::shared_ptr<Model::Levels::LevelModel> demo01;
    // The chest count is changed on the model itself, so each new marker reads the case's number
    // as it is created.
    for (const auto& level : AppContext::Models->LevelsModel->Levels())
        if (level->LevelName == "demo_01") demo01 = level;
    ASSERT_NE(demo01, nullptr);
    // The mode is a global setting, so its value is kept here and put back after the loop, as is
    // the chest count.
    const bool developerMode = Constants::DEVELOPER_MODE;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::string(" taken ") + std::to_string(c.chestsTakenOnDemo01));
        Constants::DEVELOPER_MODE = c.developerMode;
        demo01->ChestsDigCount = c.chestsTakenOnDemo01;
        auto* marker = UI::Screens::MarkerBottomScreen::CreateMapLocationMarker(
            Location(c.locationId)->transform()->position(), {0, 0, 0}, c.locationId, Location(c.locationId)->transform(),
            nullptr);
        ASSERT_NE(marker, nullptr);
        const auto& bottom = *marker->BottomMarker;
        EXPECT_EQ(bottom.LocationText->text, c.name);
        EXPECT_EQ(bottom.LocationText->gameObject()->activeSelf(), c.nameShown);
        EXPECT_EQ(bottom.ChestMaterialInfo->ProgressText->text, c.chestsLeft);
        EXPECT_EQ(bottom.DoneTickMark->activeSelf(), c.tick);
        const Engine::Color shown = bottom.BackgroundImage->color;
        // The expected colours are bytes divided by 255, hence the small tolerance on the three
        // channels.
        EXPECT_NEAR(shown.r, c.background.r, 1e-3f);
        EXPECT_NEAR(shown.g, c.background.g, 1e-3f);
        EXPECT_NEAR(shown.b, c.background.b, 1e-3f);
        EXPECT_FLOAT_EQ(shown.a, c.background.a);
        // Removed before the next case, so that markers for the same location do not pile up.
        Engine::Destroy(marker->gameObject());
    }
    Constants::DEVELOPER_MODE = developerMode;
    demo01->ChestsDigCount = 0;
}

// Runs the same click on an open and on a locked location. Both block the map, fly and wait half a
// second; only the popup at the end differs. Location 1 uses the marker the map made.
TEST_F(MapSequenceTest, AMarkersButtonFliesToItsLocationThenOpensItsQuestOrWarnsThatItIsLocked) {
    ToTheMapScreen();
    Step(70);  // the opening flight's lock is over
    // Location 3's marker is made by hand: a locked location gets none from the map.
    auto* manor = UI::Screens::MarkerBottomScreen::CreateMapLocationMarker(
        Location(3)->transform()->position(), {0, 0, 0}, 3, Location(3)->transform(),
        [](float x) { MapCamera::AnimateToPositionX(0, x, false); });
    ASSERT_NE(manor, nullptr);
    Step();
    struct Case {
        int locationId;
        bool quest;
        const char* title;
    };
    for (const Case c : {Case{1, true, "Hollow Harbor"}, Case{3, false, "Gloom Manor"}}) {
        SCOPED_TRACE(c.title);
        auto* marker = Marker(c.locationId);
        ASSERT_NE(marker, nullptr);
        // Puts the camera away from both locations, so that the click has a real distance to fly.
        // The assertion below guards this, since otherwise the final position would prove nothing.
        MapCamera::SetCameraPositionX(0);
        Step();
        ASSERT_NE(CameraX(), Location(c.locationId)->transform()->position().x);
        marker->BottomMarker->OnClick();
        Step();
        EXPECT_TRUE(MapScreen::Opened()->FullScreenRaycastBlocker->activeSelf()) << "the map is blocked meanwhile";
        EXPECT_TRUE(MapCamera::Instance()->IsControlLocked()) << "the camera flies";
        EXPECT_FALSE(IsOpen<UI::Popups::QuestPopup>() || IsOpen<UI::Popups::WarningPopup::WarningPopup>());
        // Together with the step after the click this makes 11 steps, still short of the 15 that
        // half a second takes. The next wait allows 20 more.
        Step(10);
        EXPECT_FALSE(IsOpen<UI::Popups::QuestPopup>() || IsOpen<UI::Popups::WarningPopup::WarningPopup>())
            << "not before half a second";
        ASSERT_TRUE(StepUntil([] { return IsOpen<UI::Popups::QuestPopup>() || IsOpen<UI::Popups::WarningPopup::WarningPopup>(); },
                              20));
        // The blocker goes when the popup comes, while the camera may keep its lock for longer.
        // That is why the position is checked only after a separate wait for the lock to end.
        EXPECT_FALSE(MapScreen::Opened()->FullScreenRaycastBlocker->activeSelf());
        if (c.quest) {
            auto* popup = Find<UI::Popups::QuestPopup>();
            ASSERT_TRUE(IsOpen<UI::Popups::QuestPopup>());
            EXPECT_EQ(popup->TitleText->text, c.title);
            EXPECT_EQ(popup->QuestTitleText->text, "Candles for the Lighthouse");
            popup->ClosePopup();
        } else {
            auto* popup = Find<UI::Popups::WarningPopup::WarningPopup>();
            ASSERT_TRUE(IsOpen<UI::Popups::WarningPopup::WarningPopup>());
            EXPECT_EQ(popup->TitleText->text, c.title);
            EXPECT_EQ(popup->MainText->text, "This location it not unlocked yet!");
            popup->ClosePopup();
        }
        ASSERT_TRUE(StepUntil([] { return !MapCamera::Instance()->IsControlLocked(); }, 90));
        EXPECT_FLOAT_EQ(CameraX(), Location(c.locationId)->transform()->position().x);
        // Lets the closed popup finish, so that the next case does not find it open and take it
        // for its own.
        Step(15);
    }
    EXPECT_FALSE(Loaded("LevelScene")) << "the popups' own buttons lead on";
}

}  // namespace

