// The change badges in the first demo level: each rule's answer before and after the events it
// listens to, the explicit set-ups and their subscriptions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Graphic.h"
#include "gamestate/commands/camp/CampCommands.h"
#include "gamestate/commands/dailypuzzle/DailyPuzzleSeenCommand.h"
#include "gamestate/commands/map/MapCommands.h"
#include "gamestate/commands/quest/QuestCommands.h"
#include "gamestate/commands/shop/ShopCommands.h"
#include "gamestate/models/Models.h"
#include "gamestate/services/GameNotificationManager.h"
#include "level/core/LevelManager.h"
#include "tests/app/GameFlowFixture.h"
#include "ui/Screens/IngameScreen.h"
#include "ui/Widgets/SharedComponents/ChangeIndicator/ChangeIndicatorBehaviour.h"

namespace {

using UI::SharedComponents::ChangeIndicator::ChangeIndicatorBehaviour;
using UI::SharedComponents::ChangeIndicator::ChangeIndicatorStrategyUnseenQuest;
using ChangeType = ChangeIndicatorBehaviour::ChangeType;
using Model::Quests::PuzzleChallangeSeenData;
using Model::Quests::QuestSeenData;

// Starts the tests inside the first level of a new game, where the map, the camp and quest 201 are
// still unvisited.
class ChangeIndicatorTest : public GameFlow::GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        PlayFirstLevel();
        if (HasFatalFailure()) return;
    }
    static Models& M() { return *AppContext::Models; }

    // A badge on an object that wakes only after its fields are set, as a scene sets them.
    static ChangeIndicatorBehaviour* Badge(ChangeType change, bool activate = true) {
        Engine::GameObject* object = Engine::GameObject::Create("Badge");
        object->SetActive(false);
        auto* image = object->AddComponent<Engine::Image>();
        auto* badge = object->AddComponent<ChangeIndicatorBehaviour>();
        badge->Change = change;
        badge->IndicatorImage = image;
        // Without activation the caller can give the badge an explicit set-up before it first
        // wakes.
        if (activate) object->SetActive(true);
        return badge;
    }
    // Reads the image's enabled flag; the badge object itself stays active so that it can go on
    // listening.
    static bool Shown(const ChangeIndicatorBehaviour* badge) { return badge->IndicatorImage->enabled(); }

    // The level switch as the scene flow makes it; an empty name leaves no level current.
    static void SwitchLevel(const std::string& levelName) {
        if (levelName.empty()) M().LevelsModel->ClearCurrentLevel();
        else M().LevelsModel->StartLevel(levelName);
        // Raised after the model has changed, because the badges ask the model for the current
        // level when they hear it.
        M().LevelsModel->Events.OnLevelChanged.Raise();
    }
};

// Follows three badges through one game, each step building on the last. The new-quest badge looks
// for quests outside the current location and for unseen puzzles, the map badge does so until the
// map is visited, and the third watches quest 201 alone, wherever the player is.
TEST_F(ChangeIndicatorTest, TheNewQuestAndMapBadgesFollowTheLevelTheSeenQuestsAndTheDailyPuzzles) {
    auto* anyNew = Badge(ChangeType::AnyNewQuest);
    auto* map = Badge(ChangeType::MapNotVisited);
    auto* visited = Badge(ChangeType::None, false);
    // Set up before it wakes, with Visited as the state to reach: the badge shows until quest 201
    // gets that far.
    visited->InitUnseenQuest(201, QuestSeenData::State::Visited);
    visited->gameObject()->SetActive(true);

    const auto puzzles = M().PuzzleChallangeModels->GetActivePuzzleChallanges();
    ASSERT_FALSE(puzzles.empty()) << "a new game has its first daily puzzle";
    ASSERT_NE(M().QuestsModel->GetActualQuestline(), nullptr);
    ASSERT_FALSE(M().PlayerModel->IsHappenedEvent(HappenedEventId::MAP_CHANGE_SEEN));

    struct Step {
        const char* what;
        // The first row changes nothing and checks what the badges chose on waking. Quest 201 lies
        // in the current location and does not count there, so the unseen puzzle alone lights the
        // first two. Once it is seen they go out, and demo_03, in another location, makes the
        // quest count again.
        std::function<void()> act;
        bool anyNew, map, visited;
    };
    // Quest 201 lies in location 1 (demo_01, demo_02, story_01); demo_03 is location 2.
    const std::vector<Step> steps{
        {"in demo_01 only the unseen daily puzzle is new", [] {}, true, true, true},
        {"the daily puzzle seen", [&] {
             for (const auto* puzzle : puzzles)
                 Commands::DailyPuzzle::DailyPuzzleSeenCommand(puzzle->GetId(), PuzzleChallangeSeenData::State::SeenNotReady);
         }, false, false, true},
        {"in another location the quest is new", [] { SwitchLevel("demo_03"); }, true, true, true},
        {"in a level of no location nothing is", [] { SwitchLevel("no_such_location_level"); }, false, false, true},
        {"on the map every unlocked questline counts", [] { SwitchLevel(""); }, true, true, true},
        {"the map visited", [] { Commands::Map::MapVisitedCommand(); }, true, false, true},
        {"the quest seen on the map only", [] { Commands::Quest::QuestSeenCommand(201, QuestSeenData::State::SeenOnMap); },
         true, false, true},
        {"the quest visited", [] { Commands::Quest::QuestSeenCommand(201, QuestSeenData::State::Visited); }, false, false,
         false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(Shown(anyNew), step.anyNew);
        EXPECT_EQ(Shown(map), step.map);
        EXPECT_EQ(Shown(visited), step.visited);
    }
}

// The state given to a set-up is the one at which the badge goes out. SeenOnMap therefore ends the
// second badge, while the first waits for Visited; the puzzle badges below work alike, with
// SeenNotReady coming before SeenReady.
TEST_F(ChangeIndicatorTest, AQuestSeenOnTheMapShowsTheVisibilityBadgeButNotTheAnimationBadge) {
    auto* visibility = Badge(ChangeType::None);
    auto* animation = Badge(ChangeType::None);
    // An explicit set-up on a badge that is already awake takes effect at once: the image shows
    // without an event.
    visibility->InitUnseenQuest(202, QuestSeenData::State::Visited);
    animation->InitUnseenQuest(202, QuestSeenData::State::SeenOnMap);
    EXPECT_TRUE(Shown(visibility));
    EXPECT_TRUE(Shown(animation));
    Commands::Quest::QuestSeenCommand(202, QuestSeenData::State::SeenOnMap);
    EXPECT_TRUE(Shown(visibility));
    EXPECT_FALSE(Shown(animation));

    auto* puzzleReady = Badge(ChangeType::None);
    auto* puzzleWaiting = Badge(ChangeType::None);
    puzzleReady->InitUnseenDailyPuzzle(1, PuzzleChallangeSeenData::State::SeenReady);
    puzzleWaiting->InitUnseenDailyPuzzle(1, PuzzleChallangeSeenData::State::SeenNotReady);
    Commands::DailyPuzzle::DailyPuzzleSeenCommand(1, PuzzleChallangeSeenData::State::SeenNotReady);
    EXPECT_TRUE(Shown(puzzleReady));
    EXPECT_FALSE(Shown(puzzleWaiting));
    Commands::DailyPuzzle::DailyPuzzleSeenCommand(1, PuzzleChallangeSeenData::State::SeenReady);
    EXPECT_FALSE(Shown(puzzleReady));
}

// An explicit set-up must outlast the first activation, which would otherwise choose a rule from
// Change, here ShopOffer. Listener counts show whether a replaced rule has let go of its event.
TEST_F(ChangeIndicatorTest, AnExplicitSetUpBeforeTheFirstActivationStaysAndReplacingOneLeavesNoOldListener) {
    auto* badge = Badge(ChangeType::ShopOffer, false);
    auto& seen = M().PlayerModel->Events.OnQuestSeen;
    const std::size_t before = seen.Count();
    badge->InitUnseenQuest(201, QuestSeenData::State::Visited);
    badge->InitUnseenQuest(202, QuestSeenData::State::Visited);
    // Two set-ups but one listener more: the second has removed the subscription of the first.
    EXPECT_EQ(seen.Count(), before + 1);
    badge->gameObject()->SetActive(true);
    EXPECT_NE(dynamic_cast<const ChangeIndicatorStrategyUnseenQuest*>(badge->Strategy()), nullptr);
    EXPECT_EQ(seen.Count(), before + 1);

    // Counted while the badge is awake and compared after it is destroyed. Had waking also
    // subscribed it to the shop, destroying it would lower this number.
    const std::size_t offers = M().ShopModel->Events.OnOfferChanged.Count();
    Engine::Destroy(badge->gameObject());
    // Gives the destruction a frame to take place before the listeners are counted.
    Step(1);
    EXPECT_EQ(seen.Count(), before);
    EXPECT_EQ(M().ShopModel->Events.OnOfferChanged.Count(), offers);
}

TEST_F(ChangeIndicatorTest, TheShopBadgeShowsWhileAnOfferIsUnseen) {
    auto* shop = Badge(ChangeType::ShopOffer);
    auto& offers = M().ShopModel->Offers;
    ASSERT_FALSE(offers.empty()) << "the demo shop has offers";
    // The command works by being constructed. It needs a variable name, because without one C++
    // would read the line as the declaration of a pointer called offer. Once all offers are seen
    // the badge goes out by itself, so the command also notifies it.
    for (const auto& offer : offers) Commands::Shop::ShopMarkOfferSeenCommand seen(*offer);
    EXPECT_FALSE(Shown(shop));
    // Written straight into the session, the flag changes without an event and the badge keeps its
    // old answer until one is raised.
    offers.front()->Session->Seen = false;
    EXPECT_FALSE(Shown(shop)) << "nothing is evaluated without an event";
    M().ShopModel->Events.OnOfferChanged.Raise({offers.front().get()});
    EXPECT_TRUE(Shown(shop));
    // A copy of the shared pointer and not a reference, so the offer survives its removal from the
    // list and can be added again.
    auto removed = offers.front();
    // The remaining offers are all seen, so taking out the one unseen offer hides the badge; it is
    // still unseen when it returns.
    M().ShopModel->RemoveOffer(removed);
    EXPECT_FALSE(Shown(shop));
    M().ShopModel->AddOffer(removed);
    EXPECT_TRUE(Shown(shop));
}

// The third badge must equal the first or the second at each step: true or false, false or false,
// then false or true. The badge with no change type stays hidden throughout.
TEST_F(ChangeIndicatorTest, TheCampBadgesFollowTheCampVisitAndItsNotification) {
    auto* notVisited = Badge(ChangeType::CampNotVisited);
    auto* notification = Badge(ChangeType::CampHasNotification);
    auto* either = Badge(ChangeType::CampNotVisitedOrHasNotification);
    auto* none = Badge(ChangeType::None);
    auto& manager = *AppContext::GameNotificationManager;
    // A notification already active would light the second badge in the first row.
    ASSERT_EQ(manager.GetActiveGameNotificationType(), GameNotificationType::NONE);

    struct Step {
        const char* what;
        std::function<void()> act;
        bool notVisited, notification, either;
    };
    const std::vector<Step> steps{
        {"a new game", [] {}, true, false, true},
        {"the camp visited", [] { Commands::Camp::CampVisitedCommand(); }, false, false, false},
        {"a chest to open once out of energy", [&] {
             M().PlayerModel->AddHappenedEvent(HappenedEventId::OUT_OF_ENERGY);
             M().PlayerModel->AddMaterialToInventory(600, 1, true, true);
             // The manager works out its notification again here, so both changes to the player
             // have to come first.
             manager.Refresh();
         }, false, true, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(Shown(notVisited), step.notVisited);
        EXPECT_EQ(Shown(notification), step.notification);
        EXPECT_EQ(Shown(either), step.either);
        EXPECT_FALSE(Shown(none));
    }
    EXPECT_EQ(manager.GetActiveGameNotificationType(), GameNotificationType::CHEST_OPEN);
}

TEST_F(ChangeIndicatorTest, AChangeTypeOutOfRangeIsReportedAtCreation) {
    // The value is outside the enum and is cast in on purpose. Badge activates the object straight
    // away, so the report is in the log when it returns.
    Badge(static_cast<ChangeType>(9));
    EXPECT_NE(LineOf("ChangeIndicatorBehaviour.Change: 9"), -1);
}

TEST_F(ChangeIndicatorTest, TheHudCarriesTheShopMapAndCampBadges) {
    // The badges checked here belong to the real screen opened with the level, not to the Badge
    // helper.
    auto* screen = UI::Screens::IngameScreen::Opened();
    ASSERT_NE(screen, nullptr);
    std::vector<std::string> found;
    // The argument true takes in inactive children as well, so a badge counts whether or not its
    // object is on.
    for (auto* badge : screen->gameObject()->GetComponentsInChildren<ChangeIndicatorBehaviour>(true))
        found.push_back(badge->transform()->parent()->gameObject()->name() + ":" +
                        std::to_string(static_cast<int>(badge->Change)));
    // Each entry joins the name of the badge's parent with the number of its change type. Both the
    // order of the children and the numbering of ChangeType matter to this comparison.
    EXPECT_EQ(found, (std::vector<std::string>{"ShopButton:1", "CampButton:4", "MapButton:3"}));
    Commands::Camp::CampVisitedCommand();
    for (auto* badge : screen->gameObject()->GetComponentsInChildren<ChangeIndicatorBehaviour>(true))
        if (badge->Change == ChangeType::CampNotVisited) {
            EXPECT_FALSE(Shown(badge));
            // Ends the test when the animator is not assigned, as the next line uses it.
            ASSERT_NE(badge->IndicatorAnimator.Get(), nullptr);
            EXPECT_FALSE(badge->IndicatorAnimator->enabled()) << "its pulse plays only while shown";
        }
}

}  // namespace
