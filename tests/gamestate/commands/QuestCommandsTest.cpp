// The quest and map commands, and the whole finishing chain of a questline as one recorded
// sequence.
#include <algorithm>

#include "app/GameBoot.h"
#include "frame/services/DeploymentSettings.h"
#include "gamestate/commands/map/MapCommands.h"
#include "gamestate/commands/quest/QuestCommands.h"
#include "gamestate/commands/quest/QuestFinishCommands.h"
#include "tests/gamestate/models/quests/QuestsTestSupport.h"

namespace {
namespace QuestCommands {

using namespace QuestsTest;
using namespace Commands::Quest;
using Commands::Map::MapClosedCommand;
using Commands::Map::MapVisitedCommand;
using Model::Quests::QuestSeenData;

// The inherited journal puts model events, popups, analytics and command log lines in one list, so
// a test can check the order between them. The fixture's sessions are read by Start, which builds
// the models.
class QuestCommandsTest : public QuestsFixture {
protected:
    // Records MAP_CHANGE_SEEN after Start, so that its removal shows in the journal.
    void SeeMapChanges() {
        Player().AddHappenedEvent(HappenedEventId::MAP_CHANGE_SEEN);
        // Adding the flag raises an event of its own, which must not show up in the sequence under
        // test.
        journal.clear();
    }
};

TEST_F(QuestCommandsTest, FinishingTheLastObjectiveOfAQuestlineRunsTheWholeChainInOrder) {
    // 101 is done already; 102's one step brings 3 stone. Fame starts at 30: the step pays 10,
    // the questline 20, which unlocks chapter 2's questline 20 inside the questline's reward.
    Start({10, 40, 60, 70}, {{FAME, 30}, {STONE, 5}});
    // Leaves 102 as the last open quest of questline 10, so that finishing it finishes the
    // questline as well.
    FinishQuestFlags(101);
    SeeMapChanges();
    // Objectives begin to listen for materials when a level starts; without this the stone below
    // would bring no progress.
    EnterLevel("lvl_a");
    journal.clear();

    Add(STONE, 3);

    const std::vector<std::string> expected = {
        "inventory 701 3",
        "DEBUG - COMMAND - QuestStepObjectiveChangeProgressCommand, amount: 3",
        // objective
        "DEBUG - COMMAND - QuestFinishQuestStepObjectiveCommand - 10211",
        "inventory 701 -3",
        "OnQuestObjectiveFinished",
        // step: rewards, popup, flags, events, map flag
        "OnFameChanged",
        "inventory 5 10",
        "inventory 100 4",
        "popup 'Quest step Complete' 5x10 100x4 no-video cause 0 level ''",
        "DEBUG - COMMAND - QuestFinishQuestStepCommand - 1021",
        "OnQuestStepFinished",
        "OnQuestObjectiveFinished",
        "OnHappenedEventsChanged",
        // quest
        "inventory 2 1",
        "popup 'Quest Complete' 2x1 video cause 3 level ''",
        "OnQuestFinished",
        "OnQuestStepFinished",
        "OnQuestObjectiveFinished",
        "OnHappenedEventsChanged",
        "DEBUG - COMMAND - QuestFinishQuestCommand - 102",
        "analytics quest 102 tiles 0",
        // questline: the fame of its reward creates questline 20 before its own flags are set
        "OnFameChanged",
        "DEBUG - COMMAND - QuestlineCreateCommand - 20",
        "inventory 5 20",
        "inventory 2 2",
        "popup 'Questline Complete' 5x20 2x2 video cause 4 level ''",
        "DEBUG - COMMAND - QuestFinishQuestlineCommand - 10",
        "OnQuestlineFinished",
        "OnQuestFinished",
        "OnQuestStepFinished",
        "OnQuestObjectiveFinished",
        "OnHappenedEventsChanged",
    };
    // The full list is compared, so an extra, missing or moved entry fails. A finish also raises
    // the events of the levels below it, which is why the objective event appears four times. The
    // step's fame gives 40 and creates nothing; the questline's gives 60 and brings questline 20.
    EXPECT_EQ(journal, expected);

    // Every flag of the tree, every reward once, the happened events.
    auto& questline = Questline(10);
    EXPECT_TRUE(questline.IsFinished && questline.IsRewardClaimed);
    for (auto& quest : questline.QuestModels) {
        EXPECT_TRUE(quest->IsFinished && quest->IsRewardClaimed);
        // The steps of 101 are left out, because that quest was marked as done in the set-up and
        // did not go through the commands.
        if (quest->DefId != 102) continue;
        for (auto& step : quest->QuestlineQuestStepModels) EXPECT_TRUE(step->IsFinished && step->IsRewardClaimed);
    }
    // 30 at the start, 10 from the step and 20 from the questline.
    EXPECT_EQ(Player().GetFame(), 60);
    // One gem from the quest and two from the questline.
    EXPECT_EQ(Player().GetMaterialCountInInventory(GEM), 3);
    EXPECT_EQ(Player().GetMaterialCountInInventory(COINS), 4);
    // The 3 stone collected were handed in again, which leaves the 5 from the start.
    EXPECT_EQ(Player().GetMaterialCountInInventory(STONE), 5);
    EXPECT_TRUE(Happened(HappenedEventId::FIRST_QUEST_COMPLETE));
    // Quest 101 was finished by flags without recording an event, so 102 counts as the first.
    EXPECT_FALSE(Happened(HappenedEventId::SECOND_QUEST_COMPLETE));
    EXPECT_TRUE(Happened(HappenedEventId::FIRST_QUESTLINE_COMPLETE));
    EXPECT_FALSE(Happened(HappenedEventId::MAP_CHANGE_SEEN));
    ASSERT_NE(Quests().GetQuestline(20), nullptr);
    EXPECT_FALSE(Objective(201, 0, 0).IsListening()) << "a new questline waits for the next level start";
}

TEST_F(QuestCommandsTest, AStepWithoutRewardsOpensNoPopupButFinishes) {
    Start({10});
    // Puts the map flag in place, so that its removal by the finish gives the last event in the
    // expected list.
    SeeMapChanges();
    auto& step = *Quest(101).QuestlineQuestStepModels[1];
    QuestFinishQuestStepCommand{step};
    EXPECT_EQ(journal, (std::vector<std::string>{"DEBUG - COMMAND - QuestFinishQuestStepCommand - 1012",
                                                 "OnQuestStepFinished", "OnQuestObjectiveFinished",
                                                 "OnHappenedEventsChanged"}));
    // The reward counts as claimed even though there was nothing to pay.
    EXPECT_TRUE(step.IsFinished && step.IsRewardClaimed);
}

TEST_F(QuestCommandsTest, RepeatedFinishesPayOnce) {
    Start({10});
    auto& step = *Quest(101).QuestlineQuestStepModels[0];
    QuestFinishQuestStepCommand{step};
    journal.clear();
    QuestFinishQuestStepCommand{step};  // claimed: everything but rewards and popup again
    // The happened-events entry is absent because the map flag is not set, so there is nothing to
    // remove.
    EXPECT_EQ(journal, (std::vector<std::string>{"DEBUG - COMMAND - QuestFinishQuestStepCommand - 1011",
                                                 "OnQuestStepFinished", "OnQuestObjectiveFinished"}));
    EXPECT_EQ(Player().GetMaterialCountInInventory(COINS), 3);

    QuestFinishQuestCommand{Quest(101)};
    journal.clear();
    QuestFinishQuestCommand{Quest(101)};
    // Repeats differ by level: a step or questline raises its events again without paying, while a
    // quest returns before doing anything.
    EXPECT_TRUE(journal.empty()) << "a finished quest does nothing at all";

    QuestFinishQuestlineCommand{Questline(10)};
    // Read after the first finish, so that the comparison shows whether the second one paid again.
    const double gems = Player().GetMaterialCountInInventory(GEM);
    journal.clear();
    QuestFinishQuestlineCommand{Questline(10)};
    EXPECT_EQ(Player().GetMaterialCountInInventory(GEM), gems);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "OnQuestlineFinished"), 1);
    EXPECT_EQ(std::count_if(journal.begin(), journal.end(), [](const std::string& l) { return l.rfind("popup", 0) == 0; }), 0);
}

TEST_F(QuestCommandsTest, TheFirstFinishedQuestIsFirstAndEveryLaterOneSecond) {
    Start({10, 60, 70});
    QuestFinishQuestCommand{Quest(601)};
    EXPECT_TRUE(Happened(HappenedEventId::FIRST_QUEST_COMPLETE));
    EXPECT_FALSE(Happened(HappenedEventId::SECOND_QUEST_COMPLETE));
    QuestFinishQuestCommand{Quest(701)};
    EXPECT_TRUE(Happened(HappenedEventId::SECOND_QUEST_COMPLETE));
    journal.clear();
    QuestFinishQuestCommand{Quest(101)};
    // The map flag was never set in this test, so its removal cannot raise the event either and
    // the count has to be zero.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "OnHappenedEventsChanged"), 0)
        << "SECOND_QUEST_COMPLETE is recorded already";
}

TEST_F(QuestCommandsTest, TheTileCountIsThatOfTheQuestsLocation) {
    Start({10});
    Levels().CurrentLevelName = "lvl_b";
    Levels().SetLevelLocationPair("lvl_b");
    Levels().StartLevel("lvl_b");
    // Set after the level has started, on the current level object that the start provides. The
    // analytics entry below has to carry this 3.
    Levels().CurrentLevel->TilesDigCount = 3;
    QuestFinishQuestCommand{Quest(101)};
    EXPECT_TRUE(std::count(journal.begin(), journal.end(), "analytics quest 101 tiles 3"));
}

TEST_F(QuestCommandsTest, WithoutAPopupTemplateTheFinishesStillSetFlagsAndRaiseEvents) {
    Start({10});
    Game::Boot();                 // the game's own neighbours: no popup manager here
    DeploymentSettings::Reset();  // no analytics endpoint: said once, nothing sent
    QuestFinishQuestStepCommand{*Quest(101).QuestlineQuestStepModels[0]};
    QuestFinishQuestCommand{Quest(101)};
    QuestFinishQuestlineCommand{Questline(10)};
    EXPECT_TRUE(Quest(101).IsFinished && Questline(10).IsFinished && Questline(10).IsRewardClaimed);
    // One each from the step, the quest and the questline, since a finish also raises the
    // objective event.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "OnQuestObjectiveFinished"), 3);
    // Three rewards each tried to open a popup and failed, and the flags above show that the
    // failure did not stop the commands.
    EXPECT_EQ(std::count_if(logLines.begin(), logLines.end(),
                            [](const std::string& l) {
                                return l.rfind("error: Popup ", 0) == 0 && l.find(" is not in PopupManager!") != std::string::npos;
                            }),
              3);
    EXPECT_EQ(std::count(logLines.begin(), logLines.end(),
                         "DEBUG - ANALYTICS - STRATA_ANALYTICS_URL is not set: nothing is sent"),
              1);
}

// ---------------------------------------------------------------------------------------
// The simple commands

TEST_F(QuestCommandsTest, ChapterUnlocksRaiseTheChapterAndRecordTheirOwnEventOnly) {
    // The chapter goes into the session first, because Start builds the quests model from it.
    sessions.QuestsSession->Chapter = 1;
    Start();
    // Going from 1 straight to 3 does not record the event of chapter 2, which was passed over.
    UnlockChapterCommand{3};
    EXPECT_EQ(Quests().Chapter, 3);
    EXPECT_TRUE(Happened(HappenedEventId::MAP_CHAPTER_3_UNLOCKED));
    EXPECT_FALSE(Happened(HappenedEventId::MAP_CHAPTER_2_UNLOCKED));
    // A lower chapter leaves the current one at 3 but still records its own event.
    UnlockChapterCommand{2};
    EXPECT_EQ(Quests().Chapter, 3);
    EXPECT_TRUE(Happened(HappenedEventId::MAP_CHAPTER_2_UNLOCKED));
    journal.clear();
    UnlockChapterCommand{4};
    EXPECT_EQ(Quests().Chapter, 4);
    // Chapter 4 records no happened event, and the raised chapter itself leaves no entry in the
    // journal.
    EXPECT_TRUE(journal.empty());
}

TEST_F(QuestCommandsTest, MapVisitAfterCloseLeavesChangesSeenAndNotClosed) {
    Start();
    MapClosedCommand{};
    EXPECT_TRUE(Happened(HappenedEventId::MAP_CLOSED));
    // A visit works in both directions: it takes away the closed flag and sets the seen flag.
    MapVisitedCommand{};
    EXPECT_FALSE(Happened(HappenedEventId::MAP_CLOSED));
    EXPECT_TRUE(Happened(HappenedEventId::MAP_CHANGE_SEEN));
    journal.clear();
    MapVisitedCommand{};
    EXPECT_TRUE(journal.empty()) << "nothing changed, nothing raised";
}

TEST_F(QuestCommandsTest, SeenCommandsLogRaiseAndNeverLowerAState) {
    Start();
    int questSeen = 0, locationSeen = 0;
    Player().Events.OnQuestSeen.Add([&] { ++questSeen; });
    Player().Events.OnLocationSeen.Add([&] { ++locationSeen; });
    QuestSeenCommand{101, QuestSeenData::State::Visited};
    // A lower state than the one recorded: it is logged and raises the event again, hence the
    // count of 2, but the quest stays visited.
    QuestSeenCommand{101, QuestSeenData::State::SeenOnMap};
    EXPECT_TRUE(Player().IsQuestSeen(101, QuestSeenData::State::Visited));
    EXPECT_EQ(questSeen, 2);
    LocationSeenCommand{2, 1};
    EXPECT_EQ(Player().GetLastRankSeen(2), 1);
    EXPECT_EQ(locationSeen, 1);
    EXPECT_EQ(std::count(logLines.begin(), logLines.end(), "DEBUG - COMMAND - QuestSeenCommand"), 2);
    EXPECT_EQ(std::count(logLines.begin(), logLines.end(), "DEBUG - COMMAND - LocationSeenCommand"), 1);
}

TEST_F(QuestCommandsTest, ProgressAndCreationCommandsLogAsTheyChange) {
    Start();
    QuestlineCreateCommand{10};
    ASSERT_NE(Quests().GetQuestline(10), nullptr);
    QuestStepObjectiveChangeProgressCommand{Objective(101, 0, 0), 4};
    EXPECT_EQ(Objective(101, 0, 0).Progress, 4);
    // Creating a questline and changing progress leave just their log lines here: neither adds a
    // model event, and the progress of 4 finishes nothing.
    EXPECT_EQ(journal, (std::vector<std::string>{"DEBUG - COMMAND - QuestlineCreateCommand - 10",
                                                 "DEBUG - COMMAND - QuestStepObjectiveChangeProgressCommand, amount: 4"}));
}

}  // namespace QuestCommands
}  // namespace
