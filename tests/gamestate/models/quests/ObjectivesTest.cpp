// Objective progress, the talk-to rule, the hand-over of "have_bring", and how listeners
// behave when the set changes during a raise or the model goes away.
#include "gamestate/definitions/GameDataSessionDefinitions.h"
#include "tests/gamestate/models/quests/QuestsTestSupport.h"

namespace {
namespace ObjectivesTests {

using namespace QuestsTest;

// Adds nothing to QuestsFixture; it only gives these tests a suite name and HaveProgress a base
// with the same helpers.
class ObjectivesTest : public QuestsFixture {};

// One change of the inventory against an objective loaded with savedProgress. The amount is
// signed, so a negative one is a removal.
struct ProgressRow {
    const char* name;
    int savedProgress;
    int material;
    int amount;
    int progressAfter;
    bool finished;
};

class HaveProgress : public ObjectivesTest, public testing::WithParamInterface<ProgressRow> {};

// Objective 10111 wants 5 wood.
TEST_P(HaveProgress, CountsSignedChangesOfItsMaterial) {
    const auto& row = GetParam();
    GameDataSessionDefinitions sessionDefinitions(*AppContext::Definitions);
    auto questline = QuestsSession::CreateQuestlineSession(10, sessionDefinitions);
    // Progress is written into the saved record before Start, so the model has to load it instead
    // of reaching it by play.
    questline.QuestSessions[0].QuestlineQuestStepSession[0].QuestlineQuestStepObjectiveSession[0].Progress = row.savedProgress;
    sessions.QuestsSession->Questlines.push_back(questline);
    // No questline is asked for here, because questline 10 comes from the record above. The 10 of
    // each material are held from the start and never count as progress.
    Start({}, {{WOOD, 10}, {STONE, 10}});
    EnterLevel("lvl_a");
    Add(row.material, row.amount);
    EXPECT_EQ(Objective(101, 0, 0).Progress, row.progressAfter);
    EXPECT_EQ(Objective(101, 0, 0).IsFinished, row.finished);
    EXPECT_EQ(Objective(101, 0, 0).IsListening(), !row.finished);
    EXPECT_EQ(Objective(101, 1, 0).IsListening(), row.finished) << "the step's next objective takes over";
}

// With 3 saved, 2 wood give 5 and finish, while -1 gives 2. A saved 5 stays open until the next
// change, even one of stone, because that is when the amount is checked. Nothing caps the sum: 0 +
// 9 stays 9.
INSTANTIATE_TEST_SUITE_P(
    Rows, HaveProgress,
    testing::Values(ProgressRow{"ItsMaterialReachesTheAmount", 3, WOOD, 2, 5, true},
                    ProgressRow{"AnotherMaterialChangesNothing", 3, STONE, 2, 3, false},
                    ProgressRow{"ARemovalLowersTheProgress", 3, WOOD, -1, 2, false},
                    ProgressRow{"LoadedAtItsAmountFinishesOnAnyChange", 5, STONE, 1, 5, true},
                    ProgressRow{"BeyondTheAmountFinishes", 0, WOOD, 9, 9, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObjectivesTest, ProgressIsTheRunningSumNotTheAmountHeld) {
    Start({10}, {{WOOD, 100}});
    Add(WOOD, 3);  // not listening yet: nothing counts
    EnterLevel("lvl_a");
    Add(WOOD, 2);
    // The player now holds 100 + 3 + 2 wood, yet only the 2 added while listening count.
    EXPECT_EQ(Objective(101, 0, 0).Progress, 2);
    EXPECT_EQ(journal.back(), "DEBUG - COMMAND - QuestStepObjectiveChangeProgressCommand, amount: 2");
}

TEST_F(ObjectivesTest, BringHandsTheAmountOverAndHaveKeepsIt) {
    Start({10}, {{WOOD, 5}, {STONE, 5}});
    // With the flags of 101 set, 102 is the first open quest, so the level start makes its stone
    // objective listen.
    FinishQuestFlags(101);
    EnterLevel("lvl_a");
    Add(STONE, 3);  // the objective counts 3 of stone: met
    EXPECT_TRUE(Objective(102, 0, 0).IsFinished);
    EXPECT_EQ(Player().GetMaterialCountInInventory(STONE), 5);  // 5 + 3 - 3

    // FinishQuestFlags had closed this objective, so it is reopened and subscribed by hand to run
    // the "have" kind in the same level.
    Objective(101, 0, 0).IsFinished = false;
    Objective(101, 0, 0).Progress = 0;
    Objective(101, 0, 0).StartListeners();
    Add(WOOD, 5);
    EXPECT_TRUE(Objective(101, 0, 0).IsFinished);
    EXPECT_EQ(Player().GetMaterialCountInInventory(WOOD), 10) << "a have objective takes nothing";
}

TEST_F(ObjectivesTest, TalkToFinishesOnItsNpcOnly) {
    Start({10});
    // Only the objective's flag is set, not the step's, which skips the wood without finishing the
    // step.
    Objective(101, 0, 0).IsFinished = true;
    EnterLevel("lvl_a");  // the first step's flag is open, so its objectives listen
    Objective(101, 1, 0).StartListeners();
    Talk(NPC_CAMP);
    Talk(8);
    EXPECT_FALSE(Objective(101, 1, 0).IsFinished);
    Talk(NPC_TALK);
    EXPECT_TRUE(Objective(101, 1, 0).IsFinished);
    // A talk objective finishes through its flag alone; its Progress stays at 0.
    EXPECT_EQ(Objective(101, 1, 0).Progress, 0);
    EXPECT_TRUE(Quests().Events.OnPlayerTalkTo.Empty()) << "it stopped listening";
}

// Finishing 401 subscribes 402 to the very event being raised. If the raise walked the live list,
// 402 would count the same wood and finish at once.
TEST_F(ObjectivesTest, AListenerAddedDuringARaiseHearsOnlyLaterRaises) {
    Start({40});
    EnterLevel("lvl_a");  // quest 401 listens; 402 follows it
    Add(WOOD, 1);
    EXPECT_TRUE(Quest(401).IsFinished);
    EXPECT_TRUE(Objective(402, 0, 0).IsListening()) << "started inside the raise that finished 401";
    EXPECT_EQ(Objective(402, 0, 0).Progress, 0) << "and did not hear that raise";
    Add(WOOD, 1);
    EXPECT_TRUE(Quest(402).IsFinished);
}

// Each objective counts the full 4; the change is not shared out. The first one also leaves the
// event while it is being raised, which must not make the second one miss its call.
TEST_F(ObjectivesTest, TwoObjectivesOfOneMaterialBothCountOneChange) {
    Start({70});
    EnterLevel("lvl_a");
    Add(WOOD, 4);
    EXPECT_TRUE(Objective(701, 0, 0).IsFinished);
    EXPECT_TRUE(Objective(701, 0, 1).IsFinished);
    EXPECT_TRUE(Quest(701).IsFinished);
}

TEST_F(ObjectivesTest, NothingIsCalledOnADestroyedModel) {
    Start({10});
    // Listens before the objective does, so the raise below holds both.
    Player().Events.OnInventoryMaterialsChanged.Add([](const auto&) { AppContext::Models->QuestsModel.reset(); });
    // Taken after the destroying handler was added, so the one extra subscriber below can only be
    // the objective.
    const auto withoutObjective = Player().Events.OnInventoryMaterialsChanged.Count();
    EnterLevel("lvl_a");
    EXPECT_EQ(Player().Events.OnInventoryMaterialsChanged.Count(), withoutObjective + 1);
    Add(WOOD, 5);  // the objective's handler is still in the raise's snapshot: skipped
    EXPECT_EQ(AppContext::Models->QuestsModel, nullptr);
    EXPECT_EQ(Player().Events.OnInventoryMaterialsChanged.Count(), withoutObjective) << "it left the event";
    Add(FAME, 10);  // the player's rule copes without a quests model
}

TEST_F(ObjectivesTest, UnknownObjectiveKindsGetNoModel) {
    Start({60});
    // The step model itself exists; only its objective is left out.
    EXPECT_EQ(Quest(601).QuestlineQuestStepModels[0]->GetObjectivesCount(), 0);
    EnterLevel("lvl_a");
    EXPECT_FALSE(Quest(601).IsFinished) << "a step without objectives starts nothing and finishes nothing";
}

}  // namespace ObjectivesTests
}  // namespace
