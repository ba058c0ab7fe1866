/*
 * Checks how daily puzzle challenges open, finish and lead to the next one, and how their seen
 * state is stored. Saved challenges are listed before Start and the clock is moved after it,
 * because Start resets it to 10:00. Whether a challenge waits follows from its creation time plus
 * its delay compared with the clock. Completion runs from a started challenge through the level's
 * dig count to CheckCompletion, which finishes it and creates its successor.
 */
#include <gtest/gtest.h>

#include "gamestate/commands/GameUi.h"
#include "gamestate/commands/dailypuzzle/DailyPuzzleSeenCommand.h"
#include "tests/gamestate/models/camp/CampTestSupport.h"

namespace {
namespace DailyPuzzleChallangeModelsTests {

using namespace CampTest;
using State = Model::Quests::PuzzleChallangeSeenData::State;

class DailyPuzzleTest : public GameStateFixture {
protected:
    Model::DailyPuzzle::DailyPuzzleChallangeModels& Puzzles() { return *M().PuzzleChallangeModels; }
    // Adds to the saved records, so it takes effect only if called before Start.
    void Challange(int id, bool finished, DateTime created) {
        sessions.DailyPuzzleChallangesSession->Challanges.push_back({id, finished, created});
    }
    std::vector<int> Active() {
        std::vector<int> ids;
        for (const auto* c : Puzzles().GetActivePuzzleChallanges()) ids.push_back(c->GetId());
        return ids;
    }
    // The permanent digs of the location's first level ("lvl_a", 2 chests).
    void Dig(int count) {
        // The count is set and not added: Dig(1) followed by Dig(2) means 2 digs in total. The
        // cast result is used unchecked, so the level must be a LevelModel.
        auto* level = dynamic_cast<Model::Levels::LevelModel*>(M().LevelsModel->GetLevel("lvl_a", true));
        level->TilesPermanentDigCount = count;
        Puzzles().CheckCompletion();
    }
};

TEST_F(DailyPuzzleTest, AChallengeOpensExactlyItsDelayAfterCreation) {
    Challange(1, false, At(10));
    Start();
    const auto* challange = Puzzles().GetPuzzleChallange(1);
    // Created at 10:00 with a delay of 3600 seconds, it still waits one second before 11:00 and is
    // open at 11:00 itself.
    SetNow(At(10, 59, 59));
    EXPECT_TRUE(challange->IsWaitingForStart());
    SetNow(At(11));
    EXPECT_FALSE(challange->IsWaitingForStart());
    EXPECT_EQ(challange->GetTimerTime(), At(11));
}

struct ActiveCase {
    const char* name;
    // Used as the whole saved list, in this order; `active` holds the expected ids in the order
    // they are returned.
    std::vector<DailyPuzzleChallangeSession> challanges;
    std::vector<int> active;
};

class ActiveList : public DailyPuzzleTest, public testing::WithParamInterface<ActiveCase> {};

TEST_P(ActiveList, HoldsTheLastOpenThenTheLastWaiting) {
    sessions.DailyPuzzleChallangesSession->Challanges = GetParam().challanges;
    Start();
    SetNow(At(12));
    EXPECT_EQ(Active(), GetParam().active);
}

// At 12:00 challenge 1 (delay 1 h) created at 10:00 is open; 2 (delay 10 min) created at 11:55 waits.
INSTANTIATE_TEST_SUITE_P(
    Table, ActiveList,
    testing::Values(ActiveCase{"OneFinished", {{1, true, At(10)}}, {1}},
                    ActiveCase{"OpenAndWaiting", {{1, true, At(10)}, {2, false, At(11, 55)}}, {1, 2}},
                    ActiveCase{"LockedByItsQuest", {{4, false, At(10)}}, {}}),
    [](const auto& info) { return info.param.name; });

// Challenge 2 opened at 11:10 and challenge 3 opens at 12:05. The finished challenge 1 gives way
// to the later open one, whereas alone it would stay listed.
TEST_F(DailyPuzzleTest, FinishedOpenAndWaitingGiveTheOpenThenTheWaiting) {
    Challange(1, true, At(10));
    Challange(2, false, At(11));
    Challange(3, false, At(11, 55));
    Start();
    SetNow(At(12));
    EXPECT_EQ(Active(), std::vector<int>({2, 3}));
}

TEST_F(DailyPuzzleTest, DiggingTheLastChestFinishesOnceAndCreatesTheNext) {
    Challange(1, false, At(8));
    Start();
    SetNow(At(12));
    // Makes challenge 1 the one that the digs below count for.
    Puzzles().StartPuzzleChallange(1);
    Dig(1);
    EXPECT_FALSE(Puzzles().GetPuzzleChallange(1)->GetIsFinished());
    Dig(2);
    EXPECT_TRUE(Puzzles().GetPuzzleChallange(1)->GetIsFinished());
    ASSERT_NE(Puzzles().GetPuzzleChallange(2), nullptr);
    // The successor is created at the moment of completion, 12:00, and has a delay of 600 seconds.
    EXPECT_EQ(Puzzles().GetPuzzleChallange(2)->GetTimerTime(), At(12, 10));
    EXPECT_TRUE(log.Has("DEBUG - UI - daily puzzle challenge complete popup: next in 10m 0s"));
    Dig(3);
    EXPECT_EQ(Puzzles().ChallangeModels.size(), 2u) << "later digs change nothing";
}

TEST_F(DailyPuzzleTest, TheChainEndsWithoutPopupOrNewChallenge) {
    Start();
    // The delay of 600 seconds and the condition on quest 77 do not hold back a challenge that is
    // started directly.
    Puzzles().StartPuzzleChallange(4);  // not listed: created open
    EXPECT_FALSE(Puzzles().GetActualPuzzleChallange()->IsWaitingForStart());
    Dig(2);
    EXPECT_TRUE(Puzzles().GetPuzzleChallange(4)->GetIsFinished());
    EXPECT_EQ(Puzzles().ChallangeModels.size(), 1u);
    Puzzles().StopPuzzleChallange();
    EXPECT_EQ(Puzzles().GetActualPuzzleChallange(), nullptr);
}

TEST_F(DailyPuzzleTest, DebugTimeShiftOpensEarlierAndSavedUnknownChallengesAreLeftOut) {
    Challange(1, false, At(10));
    Challange(42, false, At(10));
    Start();
    EXPECT_EQ(Puzzles().ChallangeModels.size(), 1u);
    EXPECT_TRUE(log.ErrorMentions("saved challenge 42 has no game data"));
    // The creation time moves back by 600 seconds to 9:50, and with the delay of one hour the
    // challenge opens at 10:50.
    Puzzles().MoveTimeForward(600);
    EXPECT_EQ(Puzzles().GetPuzzleChallange(1)->GetTimerTime(), At(10, 50));
    auto record = Puzzles().Export();
    ASSERT_EQ(record->Challanges.size(), 1u);
    EXPECT_EQ(record->Challanges[0].CreatedTime, At(9, 50));
}

TEST_F(DailyPuzzleTest, SeenStateOnlyRisesAndBadStatesAreIgnored) {
    // 7 is no known state; loading has to report it and go on.
    sessions.PlayerSession->DailyPuzzleSeen.push_back(
        std::make_shared<Model::Quests::PuzzleChallangeSeenData>(5, static_cast<State>(7)));
    Start();
    EXPECT_TRUE(log.ErrorMentions("seen state 7 of challenge 5"));
    int raised = 0;
    Player().Events.OnDailyPuzzleSeen.Add([&] { ++raised; });
    Commands::DailyPuzzle::DailyPuzzleSeenCommand(1, State::SeenNotReady);
    Commands::DailyPuzzle::DailyPuzzleSeenCommand(1, State::SeenReady);
    Commands::DailyPuzzle::DailyPuzzleSeenCommand(1, State::SeenNotReady);
    EXPECT_EQ(Player().GetDailyPuzzleSeenState(1), State::SeenReady);
    // The third command leaves the state at SeenReady but still raises the event, so listeners
    // cannot take the event as proof of a change.
    EXPECT_EQ(raised, 3);
    Commands::DailyPuzzle::DailyPuzzleSeenCommand(1, static_cast<State>(-1));
    EXPECT_EQ(raised, 3);
    EXPECT_EQ(Player().GetDailyPuzzleSeenState(1), State::SeenReady);
    // The command with state -1 is logged too, although it changes nothing and raises no event.
    EXPECT_EQ(log.Count("DEBUG - COMMAND - DailyPuzzleSeenCommand", false), 4);
}

}  // namespace DailyPuzzleChallangeModelsTests
}  // namespace
