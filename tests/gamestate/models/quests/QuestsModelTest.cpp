// The quests model: questline and quest statuses, creation, the actual quest, the chapter,
// listening at a level start, export and saves naming what the game data lacks.
#include <algorithm>

#include "gamestate/definitions/GameDataSessionDefinitions.h"
#include "gamestate/records/SessionJson.h"
#include "tests/gamestate/models/quests/QuestsTestSupport.h"

namespace {
namespace QuestsModelTests {

using namespace QuestsTest;
using Model::Quests::QuestsModel;

// Adds nothing to QuestsFixture but the suite name, which the parameterized QuestlineStatus
// shares.
class QuestsModelTest : public QuestsFixture {};

// ---------------------------------------------------------------------------------------
// Questline status

struct StatusRow {
    const char* name;
    // The questline asked about. It needs no model of its own, so it may be missing from created.
    int questline;
    std::vector<int> created;      // questlines with a model
    // 0 means the player starts without any fame entry.
    float fame;
    bool npcInCamp;
    std::vector<int> finished;     // quests whose objectives and flags are all set
    QuestStatusState expected;
};

class QuestlineStatus : public QuestsModelTest, public testing::WithParamInterface<StatusRow> {};

TEST_P(QuestlineStatus, FollowsTheRulesInOrder) {
    const auto& row = GetParam();
    if (row.npcInCamp) PutNpcInCamp(NPC_CAMP);
    // Fame is passed on only when above 0, so the other rows start with an empty inventory.
    Start(row.created, row.fame > 0 ? std::vector<std::pair<int, float>>{{FAME, row.fame}} : std::vector<std::pair<int, float>>{});
    // The flags live on the quest models, so they can only be set once Start has built these.
    for (int quest : row.finished) FinishQuestFlags(quest);
    EXPECT_EQ(Quests().GetQuestlineStatus(row.questline), row.expected);
}

// 49 against 50 fame shows that the limit itself is enough. A condition quest without a model
// counts as unfinished, so questline 50 stays LOCKED. Questline 10 needs both 101 and 102
// finished: with 101 alone it is still UNLOCKED.
INSTANTIATE_TEST_SUITE_P(
    Rows, QuestlineStatus,
    testing::Values(
        StatusRow{"NpcNotInCamp", 30, {}, 0, false, {}, QuestStatusState::LOCKED},
        StatusRow{"NpcInCampNoModel", 30, {}, 0, true, {}, QuestStatusState::UNLOCKED},
        StatusRow{"FameBelow", 20, {}, 49, false, {}, QuestStatusState::LOCKED},
        StatusRow{"FameEqual", 20, {}, 50, false, {}, QuestStatusState::UNLOCKED},
        StatusRow{"ConditionQuestWithoutModel", 50, {}, 0, false, {}, QuestStatusState::LOCKED},
        StatusRow{"ConditionQuestUnfinished", 40, {10}, 0, false, {}, QuestStatusState::LOCKED},
        StatusRow{"ConditionQuestFinished", 40, {10}, 0, false, {101}, QuestStatusState::UNLOCKED},
        StatusRow{"NoModel", 10, {}, 0, false, {}, QuestStatusState::UNLOCKED},
        StatusRow{"SomeQuestsFinished", 10, {10}, 0, false, {101}, QuestStatusState::UNLOCKED},
        StatusRow{"AllQuestsFinished", 10, {10}, 0, false, {101, 102}, QuestStatusState::FINISHED}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuestsModelTest, AConditionQuestWhoseOwnStatusIsLockedBlocksAlthoughItsStepsAreDone) {
    // 402 needs 101 or 301; with neither finished it is LOCKED even with its own steps met.
    Start({40, 10});
    // Meets the steps of 402 but none of its conditions, which sets the two queries below apart.
    MeetQuest(402);
    // The status looks at the conditions first and so says LOCKED, while IsQuestFinished looks
    // only at the steps. Code that must respect the conditions has to ask for the status.
    EXPECT_EQ(Quests().GetQuestStatusState(402), QuestStatusState::LOCKED);
    EXPECT_TRUE(Quests().IsQuestFinished(402));
}

TEST_F(QuestsModelTest, AQuestWithTwoConditionsUnlocksOnceEitherIsFinished) {
    // Questline 30 is LOCKED without this NPC, as the NpcNotInCamp row shows.
    PutNpcInCamp(NPC_CAMP);
    Start({10, 30, 40});
    EXPECT_EQ(Quest(402).GetStatus(), QuestStatusState::LOCKED);
    MeetQuest(301);  // the objectives count, not the quest's own flag
    // 101 is still open, so one finished condition quest out of the two is enough.
    EXPECT_EQ(Quest(402).GetStatus(), QuestStatusState::UNLOCKED);
    MeetQuest(402);
    EXPECT_EQ(Quest(402).GetStatus(), QuestStatusState::FINISHED);
}

TEST_F(QuestsModelTest, CheckToCreateCreatesUnlockedQuestlinesOnceAndClearsTheMapChangeFlag) {
    Start({}, {{FAME, 50}});
    // Set beforehand, so that the check further down proves the call cleared it.
    Player().AddHappenedEvent(HappenedEventId::MAP_CHANGE_SEEN);
    Quests().CheckToCreateNewQuestline();
    std::vector<int> ids;
    // The ids are collected in the order of the model's list, so the comparison checks the order
    // of creation as well as the set.
    for (const auto* questline : Quests().GetQuestlines()) ids.push_back(questline->GetDefId());
    // Table order; 30 waits for its NPC, 40 and 50 for condition quests, 90 for fame.
    EXPECT_EQ(ids, (std::vector<int>{10, 20, 60, 70}));
    EXPECT_FALSE(Happened(HappenedEventId::MAP_CHANGE_SEEN));
    EXPECT_TRUE(std::count(journal.begin(), journal.end(), "DEBUG - COMMAND - QuestlineCreateCommand - 20") == 1);
    // A fresh tree: every flag false, every progress 0, one record per definition id.
    const auto& tree = Questline(10);
    ASSERT_EQ(tree.QuestModels.size(), 2u);
    EXPECT_EQ(tree.QuestModels[0]->QuestlineQuestStepModels.size(), 2u);
    // One objective in each of the two steps of 101 and one in 102.
    EXPECT_EQ(tree.GetAllObjectives().size(), 3u);
    EXPECT_TRUE(tree.GetFinishedObjectives().empty());

    // An empty journal after the second call shows that questlines which already have a model are
    // passed over before any command runs.
    journal.clear();
    Quests().CheckToCreateNewQuestline();
    EXPECT_TRUE(journal.empty());
    // Asking for an existing questline directly is refused with one message, and the list keeps
    // its 4 entries.
    Quests().CreateQuestline(10);
    EXPECT_EQ(Quests().GetQuestlines().size(), 4u);
    EXPECT_EQ(journal, (std::vector<std::string>{"Questline with this ID already is created! Id:10"}));
}

// Guards against creation reaching for AppContext::Models. In that case the own list would stay
// empty and the game's list would grow instead.
TEST_F(QuestsModelTest, AnotherModelsTreeCreatesItsQuestlinesInThoseModels) {
    Start();
    const auto gameQuestlines = Quests().GetQuestlines().size();
    Sessions ownSessions;
    // The fame goes straight into the record, before the models are built from it, so no gain is
    // raised that could create questlines early.
    ownSessions.PlayerSession->InventoryMaterials.emplace_back(FAME, 50);
    // The second tree has its own sessions but shares the parsed definitions with the game's.
    Models own(ownSessions, AppContext::Definitions);

    own.QuestsModel->CheckToCreateNewQuestline();

    std::vector<int> ids;
    for (const auto* questline : own.QuestsModel->GetQuestlines()) ids.push_back(questline->GetDefId());
    EXPECT_EQ(ids, (std::vector<int>{10, 20, 60, 70}));
    EXPECT_EQ(Quests().GetQuestlines().size(), gameQuestlines) << "the game's models are untouched";
}

TEST_F(QuestsModelTest, AFameGainCreatesTheQuestlinesItUnlocks) {
    Start({10});
    // No call to CheckToCreateNewQuestline is needed here: the gain itself leads to the creation.
    // 50 is just enough for questline 20 and too little for 90.
    Add(FAME, 50);
    EXPECT_NE(Quests().GetQuestline(20), nullptr);
    EXPECT_EQ(Quests().GetQuestline(90), nullptr);
}

// ---------------------------------------------------------------------------------------
// The actual quest

TEST_F(QuestsModelTest, ActualQuestFallBacks) {
    // The cases below build on each other: each FinishQuestFlags closes one more quest and so
    // pushes the search on to its next fallback.
    Start({10, 20});
    Quests().ActualQuestlineId = 0;
    EXPECT_EQ(Quests().GetActualQuest(), nullptr) << "no actual questline gives none, quests open or not";

    Quests().ActualQuestlineId = 20;
    EXPECT_EQ(Quests().GetActualQuest()->GetDefId(), 201) << "the actual questline's first open quest";

    // 201 is the only open quest of questline 20, so closing it leaves the actual questline with
    // nothing to offer.
    FinishQuestFlags(201);
    EXPECT_EQ(Quests().GetActualQuest()->GetDefId(), 101) << "then the first open quest of all";

    Quests().ActualQuestlineId = 77;
    EXPECT_EQ(Quests().GetActualQuest()->GetDefId(), 101) << "an actual questline without a model scans all";

    // From here on no quest is open in either questline.
    FinishQuestFlags(101);
    FinishQuestFlags(102);
    Quests().ActualQuestlineId = 10;
    EXPECT_EQ(Quests().GetActualQuest()->GetDefId(), 201) << "all finished: the last quest of the last questline";
    // The argument decides what a finished questline answers: true gives its last quest, false
    // gives none. Callers that pass false have to handle null.
    EXPECT_EQ(Questline(10).GetActualQuest(true)->GetDefId(), 102);
    EXPECT_EQ(Questline(10).GetActualQuest(false), nullptr);
}

// The active step goes by IsRewardClaimed. No IsFinished flag is touched here, yet the active step
// moves from 1011 to 1012 and then to none.
TEST_F(QuestsModelTest, ActiveStepIsTheFirstUnclaimedOne) {
    Start({10});
    auto& quest = Quest(101);
    EXPECT_EQ(Quests().GetActualQuestStepByQuestId(101)->GetDefId(), 1011);
    quest.QuestlineQuestStepModels[0]->IsRewardClaimed = true;
    EXPECT_EQ(quest.GetActiveStep()->GetDefId(), 1012);
    quest.QuestlineQuestStepModels[1]->IsRewardClaimed = true;
    EXPECT_EQ(quest.GetActiveStep(), nullptr);
    // An unknown quest id gives null and does not throw.
    EXPECT_EQ(Quests().GetActualQuestStepByQuestId(999), nullptr);
}

TEST_F(QuestsModelTest, OnlyOnePlayableQuestWithoutProgressIsSuggested) {
    // Both 101 and 701 could be played now, but the result holds just one of them, the first in
    // questline order.
    Start({10, 70});
    auto suggested = Quests().GetAllPlayableQuestsWithoutProgress();
    ASSERT_EQ(suggested.size(), 1u);
    EXPECT_EQ(suggested[0]->GetDefId(), 101);
    // A progress of 1 is enough to drop 101 from the suggestions.
    Objective(101, 0, 0).Progress = 1;  // 102 is locked behind 101, so questline 70 is next
    suggested = Quests().GetAllPlayableQuestsWithoutProgress();
    ASSERT_EQ(suggested.size(), 1u);
    EXPECT_EQ(suggested[0]->GetDefId(), 701);
}

TEST_F(QuestsModelTest, CountsAndSearches) {
    Start({10, 60});
    // A quest without a model counts as unfinished; the query does not fail on it.
    EXPECT_FALSE(Quests().IsQuestFinished(12345));
    EXPECT_TRUE(Quests().IsQuestFinished(601)) << "a step without objective models counts as met";
    // An empty list gives false, so a caller for whom "no conditions" means "allowed" must test
    // for that itself.
    EXPECT_FALSE(Quests().IsAtLeastOneQuestFinished({}));
    // 101 is still open at this point; 601 alone makes the answer true.
    EXPECT_TRUE(Quests().IsAtLeastOneQuestFinished({101, 601}));
    FinishQuestFlags(101);
    // Only 101 is counted. 601 is left out although IsQuestFinished says true for it, so the two
    // do not follow the same rule.
    EXPECT_EQ(Quests().GetQuestsFinishedCount(), 1);
    // The address is compared, so the search has to return the live model inside the tree and not
    // a copy.
    EXPECT_EQ(Quests().GetQuestStepObjectiveModel(10121), &Objective(101, 1, 0));
    EXPECT_EQ(Quests().GetQuestStepObjectiveModel(1), nullptr);
    EXPECT_EQ(Quests().GetQuestlineDefWhichIsInLocation(2)->Id, 20) << "from the definitions, model or not";
    EXPECT_EQ(Quests().GetQuestlineDefWhichIsInLocation(9), nullptr);
}

// ---------------------------------------------------------------------------------------
// Chapter

TEST_F(QuestsModelTest, GetChapterRaisesFromTheMapUnlocksAndStoresIt) {
    // Stored in the record before Start, because the model takes its chapter from there.
    sessions.QuestsSession->Chapter = 1;
    Start();
    Player().AddHappenedEvent(HappenedEventId::MAP_CHAPTER_3_UNLOCKED);
    // The unlock event alone leaves the field at 1. Only GetChapter raises it, so code that reads
    // Chapter directly can still see the old value.
    EXPECT_EQ(Quests().Chapter, 1);
    EXPECT_EQ(Quests().GetChapter(), 3);
    EXPECT_EQ(Quests().Chapter, 3);
    // The raised chapter reaches the save because GetChapter wrote it back into the field.
    EXPECT_EQ(Quests().Export()->Chapter, 3);
}

// ---------------------------------------------------------------------------------------
// Listening at a level start

TEST_F(QuestsModelTest, ListeningStartsOnlyAtTheQuestsLocationAndFromTheCurrentChapter) {
    // Chapter 1 is the chapter of questline 10, so at first only the location decides whether its
    // quests listen.
    sessions.QuestsSession->Chapter = 1;
    Start({10, 20});
    EnterLevel("lvl_c");  // location 2: questline 10's quests are at location 1
    EXPECT_FALSE(Objective(101, 0, 0).IsListening());
    EXPECT_TRUE(Objective(201, 0, 0).IsListening());

    // lvl_b belongs to location 1, where the quests of questline 10 are.
    EnterLevel("lvl_b");
    EXPECT_TRUE(Objective(101, 0, 0).IsListening()) << "the first open quest there, its first open step";
    EXPECT_FALSE(Objective(101, 1, 0).IsListening());
    EXPECT_FALSE(Objective(102, 0, 0).IsListening()) << "at most one quest per questline";

    Quests().Chapter = 2;
    // Stopped by hand, since a subscription left from lvl_b would hide whether the next level
    // start adds one.
    Objective(101, 0, 0).StopListeners();
    EnterLevel("lvl_a");
    EXPECT_FALSE(Objective(101, 0, 0).IsListening()) << "questlines of earlier chapters do not listen";
}

TEST_F(QuestsModelTest, StartingTwiceSubscribesOnce) {
    Start({10});
    // Taken after Start, so handlers that are there without any objective are already in the
    // number.
    const auto before = Player().Events.OnInventoryMaterialsChanged.Count();
    EnterLevel("lvl_a");
    EnterLevel("lvl_a");
    EXPECT_EQ(Player().Events.OnInventoryMaterialsChanged.Count(), before + 1);
    // The log line is written once as well, so the second start turns back before it logs.
    EXPECT_EQ(std::count(logLines.begin(), logLines.end(),
                         "DEBUG - Quest objective start listening, ObjectiveId:10111, Text:\"Gather wood\", ParentStepId:1011"),
              1);
}

TEST_F(QuestsModelTest, SetActualQuestlineIdRaisesItsEvent) {
    Start();
    Quests().SetActualQuestlineId(20);
    EXPECT_EQ(Quests().ActualQuestlineId, 20);
    // The whole journal is compared: setting the questline raises this one event and runs no
    // logged command.
    EXPECT_EQ(journal, (std::vector<std::string>{"OnActualQuestlineChanged"}));
}

// ---------------------------------------------------------------------------------------
// Export and saves

TEST_F(QuestsModelTest, ExportGivesTheLoadedRecordsBackWithoutUnknownKinds) {
    GameDataSessionDefinitions sessionDefinitions(*AppContext::Definitions);
    auto questline = QuestsSession::CreateQuestlineSession(10, sessionDefinitions);
    // The flags contradict each other on purpose: the questline is finished while its first quest
    // is not. Loading must keep them as they are and not derive one from another.
    questline.IsFinished = true;
    questline.QuestSessions[0].IsRewardClaimed = true;
    questline.QuestSessions[0].QuestlineQuestStepSession[0].QuestlineQuestStepObjectiveSession[0].Progress = 4;
    questline.QuestSessions[0].QuestlineQuestStepSession[1].IsFinished = true;
    sessions.QuestsSession->Questlines.push_back(questline);
    // Questline 60 has the objective of an unknown kind that the model leaves out.
    sessions.QuestsSession->Questlines.push_back(QuestsSession::CreateQuestlineSession(60, sessionDefinitions));
    sessions.QuestsSession->Chapter = 2;
    sessions.QuestsSession->ActualQuestlineId = 10;
    Start();

    auto exported = Quests().Export();
    auto expected = *sessions.QuestsSession;
    // That objective is the one difference allowed between the loaded and the exported records;
    // its step stays, with an empty list.
    expected.Questlines[1].QuestSessions[0].QuestlineQuestStepSession[0].QuestlineQuestStepObjectiveSession.clear();
    // Comparing the JSON text covers the written fields and the order of the entries at once.
    EXPECT_EQ(RecordJson::Write(*exported).dump(), RecordJson::Write(expected).dump());
    EXPECT_TRUE(std::count(logLines.begin(), logLines.end(),
                           "warning: DEBUG - QUESTS - saved objective 60111 has the unknown condition type 'dance'; it is left out") == 1);
    // Nothing shared: changing the model leaves the export alone.
    Objective(101, 0, 0).Progress = 5;
    EXPECT_EQ(exported->Questlines[0].QuestSessions[0].QuestlineQuestStepSession[0].QuestlineQuestStepObjectiveSession[0].Progress, 4);
}

TEST_F(QuestsModelTest, ASaveNamingWhatTheGameDataLacksLoadsTheRestAndKeepsThoseEntries) {
    GameDataSessionDefinitions sessionDefinitions(*AppContext::Definitions);
    // A whole questline with a quest inside, both unknown to the game data, to show that the
    // nested record survives too.
    QuestlineSession foreign;
    foreign.DefId = 555;
    foreign.QuestSessions.emplace_back();
    foreign.QuestSessions[0].DefId = 5551;
    auto known = QuestsSession::CreateQuestlineSession(10, sessionDefinitions);
    // The second case sits deeper: an unknown objective inside a step that the game data does
    // have.
    QuestStepObjectiveSession lost;
    lost.DefId = 99999;
    lost.Progress = 2;
    known.QuestSessions[0].QuestlineQuestStepSession[0].QuestlineQuestStepObjectiveSession.push_back(lost);
    // The unknown questline is put first, so the known one has to load after it.
    sessions.QuestsSession->Questlines = {foreign, known};
    sessions.QuestsSession->Chapter = 1;
    Start();

    EXPECT_EQ(Quests().GetQuestlines().size(), 1u);
    // The step was saved with two objectives, and only the known one gets a model.
    EXPECT_EQ(Quest(101).QuestlineQuestStepModels[0]->GetObjectivesCount(), 1);
    EXPECT_TRUE(std::count(logLines.begin(), logLines.end(),
                           "error: DEBUG - QUESTS - saved questline 555 is not in the game data; it is kept as saved"));
    EXPECT_TRUE(std::count(logLines.begin(), logLines.end(),
                           "error: DEBUG - QUESTS - saved objective 99999 of step 1011 is not in the game data; it is kept as saved"));
    // The rest plays: a status query, the level start and an objective all work.
    EXPECT_EQ(Quests().GetQuestlineStatus(10), QuestStatusState::UNLOCKED);
    EnterLevel("lvl_a");
    Add(WOOD, 5);
    EXPECT_TRUE(Objective(101, 0, 0).IsFinished);

    auto exported = Quests().Export();
    ASSERT_EQ(exported->Questlines.size(), 2u);
    // Entries without a model are written after the known ones. Questline 10 moves to the front
    // although 555 was saved first, so nothing may rely on the saved order.
    EXPECT_EQ(exported->Questlines[0].DefId, 10);
    EXPECT_EQ(RecordJson::Write(exported->Questlines[1]).dump(), RecordJson::Write(foreign).dump());
    const auto& objectives = exported->Questlines[0].QuestSessions[0].QuestlineQuestStepSession[0].QuestlineQuestStepObjectiveSession;
    ASSERT_EQ(objectives.size(), 2u);
    // The same holds inside a step: the unknown objective follows the known one and keeps its
    // progress of 2.
    EXPECT_EQ(objectives[1].DefId, 99999);
    EXPECT_EQ(objectives[1].Progress, 2);
}

TEST_F(QuestsModelTest, SavedQuestsAndStepsTheGameDataLacksAreLoggedKeptAndNeverPlayed) {
    struct Case {
        const char* what;
        // Changes questline 10 as created new; returns the record the game data lacks, as JSON.
        std::string (*damage)(QuestlineSession&);
        // The exact log line, expected once for the case.
        const char* line;
    } cases[] = {
        {"a quest before the known ones",
         [](QuestlineSession& questline) {
             // A copy of the record of 101 under another id, put in front of it. Matching saved
             // quests to the definitions by position instead of id would now be off by one.
             QuestSession unknown = questline.QuestSessions[0];
             unknown.DefId = 999;
             questline.QuestSessions.insert(questline.QuestSessions.begin(), unknown);
             return RecordJson::Write(unknown).dump();
         },
         "error: DEBUG - QUESTS - saved quest 999 of questline 10 is not in the game data; it is kept as saved"},
        {"a step whose objective the game data has",
         [](QuestlineSession& questline) {
             // A reference, so the saved step 1011 itself is renamed. Its objective 10111 is known
             // to the game data but now hangs under an unknown step, and the save has no step 1011
             // any more.
             QuestStepSession& step = questline.QuestSessions[0].QuestlineQuestStepSession[0];  // have 5 wood
             step.DefId = 9999;
             return RecordJson::Write(step).dump();
         },
         "error: DEBUG - QUESTS - saved step 9999 of quest 101 is not in the game data; it is kept as saved"},
    };
    GameDataSessionDefinitions sessionDefinitions(*AppContext::Definitions);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, or the count of 1 below would include lines of the case before.
        logLines.clear();
        auto questline = QuestsSession::CreateQuestlineSession(10, sessionDefinitions);
        // Damages the questline in place and keeps the unknown record's JSON, to be looked for in
        // the export.
        const std::string unknown = c.damage(questline);
        sessions.QuestsSession->Questlines = {questline};
        sessions.QuestsSession->Chapter = 1;
        Start();
        EXPECT_EQ(std::count(logLines.begin(), logLines.end(), c.line), 1);
        // A level start, the objectives and the finishes all play without them.
        EXPECT_NO_THROW({
            EnterLevel("lvl_a");
            Add(WOOD, 5);
            Talk(NPC_TALK);
        });
        // A finish that stopped halfway would leave IsFinished set without IsRewardClaimed, so the
        // two must agree for each quest, finished or not.
        for (const auto& quest : Questline(10).QuestModels)
            EXPECT_EQ(quest->IsFinished, quest->IsRewardClaimed) << "quest " << quest->DefId << " is half finished";

        bool kept = false;
        const auto exported = Quests().Export();
        for (const auto& quest : exported->Questlines.at(0).QuestSessions) {
            // The unknown record is a quest in one case and a step in the other, so both levels
            // are searched.
            kept = kept || RecordJson::Write(quest).dump() == unknown;
            for (const auto& step : quest.QuestlineQuestStepSession) kept = kept || RecordJson::Write(step).dump() == unknown;
        }
        EXPECT_TRUE(kept) << "the next save writes it back as it was";
        // Drops this case's models before the next one changes the saved records and starts again.
        AppContext::Models.reset();
    }
}

// ---------------------------------------------------------------------------------------
// Developer tools

TEST_F(QuestsModelTest, DebugFinishesAreOnlyForDeveloperMode) {
    Start({10});
    Quests().ActualQuestlineId = 10;
    EnterLevel("lvl_a");
    Quests().DEBUG_FinishAllQuestObjectives();
    Quest(101).QuestlineQuestStepModels[0]->DEBUG_FinishAllObjectivesAndStep();
    EXPECT_FALSE(Objective(101, 0, 0).IsFinished);
    // No wood was granted, so outside developer mode the calls end before they touch the
    // inventory.
    EXPECT_EQ(Player().GetMaterialCountInInventory(WOOD), 0);

    Constants::DEVELOPER_MODE = true;
    Quests().DEBUG_FinishAllQuestObjectives();  // grants the wood, which the objective counts
    EXPECT_TRUE(Objective(101, 0, 0).IsFinished);
    // The granted 5 wood remain, because a "have" objective takes nothing.
    EXPECT_EQ(Player().GetMaterialCountInInventory(WOOD), 5);
    EXPECT_TRUE(Objective(101, 1, 0).IsListening());
    // Each call finishes only the objectives that are now due, so the two steps of 101 take two
    // calls.
    Quests().DEBUG_FinishAllQuestObjectives();  // talks to the ferryman
    EXPECT_TRUE(Quest(101).IsFinished);

    // Called on the step directly, without entering a level again. Finishing 102 also finishes the
    // questline, as 101 is already done.
    Quest(102).QuestlineQuestStepModels[0]->DEBUG_FinishAllObjectivesAndStep();
    // Progress ends at 1 here and not at the 3 stone that play counts, so after a debug finish it
    // does not tell how much was collected.
    EXPECT_EQ(Objective(102, 0, 0).Progress, 1);
    EXPECT_TRUE(Questline(10).IsFinished);
    EXPECT_EQ(Player().GetMaterialCountInInventory(STONE), 0) << "the debug step finish hands nothing over";
}

TEST_F(QuestsModelTest, DebugFinishWithoutActualQuestOrStepLogs) {
    Constants::DEVELOPER_MODE = true;
    Start({10});
    // No actual questline is set yet, so there is no quest to finish although 101 is open.
    Quests().DEBUG_FinishAllQuestObjectives();
    EXPECT_TRUE(std::count(logLines.begin(), logLines.end(), "You dont have active quest!"));
    Quests().ActualQuestlineId = 10;
    // Claims the steps but leaves the quests' own flags open. The actual quest is then still
    // found, while its active step is null, which leads to the second message.
    for (int quest : {101, 102})
        for (auto& step : Quest(quest).QuestlineQuestStepModels) step->IsRewardClaimed = true;
    Quests().DEBUG_FinishAllQuestObjectives();
    EXPECT_TRUE(std::count(logLines.begin(), logLines.end(), "You dont have active quest step!"));
}

}  // namespace QuestsModelTests
}  // namespace
