/*
 * Fills a fresh Sessions from the fake definitions and compares it with the expected contents of a
 * new game: materials, camp, quest trees, daily challenge, levels and shop. The fixture supplies a
 * small quest tree and fixes the server time at kNow, so timestamps can be compared exactly. The
 * last test breaks copies of the definitions to see the fill stop.
 */
#include <gtest/gtest.h>

#include "gamestate/records/Sessions.h"
#include "tests/gamestate/records/FakeSessionDefinitions.h"

namespace {

// With ticks of 100 nanoseconds this is 0.1234567 seconds after the epoch; the odd digits would
// reveal a timestamp rounded to seconds or milliseconds.
const DateTime kNow(DateTime::UnixEpochTicks + 1'234'567, DateTimeKind::Utc);

class NewGame : public ::testing::Test {
protected:
    void SetUp() override {
        // The time source is static and outlives the test, so TearDown has to take it out again.
        DateTime::SetServerTimeSource([] { return kNow; });
        // Questline 1 (chapter 0): quest 10 with steps 100 (objectives 1000, 1001) and 101 (none).
        // Questline 2 (chapter 2) and 3 (chapter -1) get no tree; questline 4 (chapter 1) has no quests.
        defs.questlines = {{1, 0}, {2, 2}, {3, -1}, {4, 1}};
        // Questline 2 has a complete tree of its own, so its absence from the result comes from
        // its chapter and not from missing data.
        defs.questsOfQuestline = {{1, {10}}, {2, {20}}, {3, {}}, {4, {}}};
        defs.stepsOfQuest = {{10, {100, 101}}, {20, {200}}};
        defs.objectivesOfStep = {{100, {1000, 1001}}, {101, {}}, {200, {2000}}};
        defs.objectives = {1000, 1001, 2000};
    }
    void TearDown() override { DateTime::SetServerTimeSource(nullptr); }

    FakeSessionDefinitions defs;
};

TEST_F(NewGame, PlayerStartsWithFourMaterialsInOrder) {
    Sessions s;
    s.FillWithDefault(defs);
    const auto& inv = s.PlayerSession->InventoryMaterials;
    ASSERT_EQ(inv.size(), 4u);
    // The order matters, since the loop compares by position. The last amount, 25, is the fake's
    // energyOnStartup; the definitions do not supply the other three.
    std::pair<int, float> expected[] = {{101, 4000.f}, {102, 4000.f}, {5000, 2.f}, {3, 25.f}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(inv[i].Id, expected[i].first);
        EXPECT_EQ(inv[i].Count, expected[i].second);
    }
    EXPECT_EQ(s.PlayerSession->Level, 1);
    EXPECT_EQ(s.PlayerSession->NextFreeEnergyAvailableFrom, DateTime::MinValue());
    EXPECT_EQ(s.PlayerSession->NextRateBoxAt, DateTime::MinValue());
    EXPECT_TRUE(s.PlayerSession->SeenInventoryMaterials.empty());
    EXPECT_TRUE(s.PlayerSession->HappenedIds.empty());
}

TEST_F(NewGame, CampHasEveryThirdDecorationAndFiveTrailersAtLevelZero) {
    Sessions s;
    s.FillWithDefault(defs);
    const auto& camp = *s.CampSession;
    ASSERT_EQ(camp.InventoryDecorations.size(), 25u);
    // The ids run 1, 4, 7 and so on up to 1 + 3 * 24 = 73.
    for (std::size_t i = 0; i < 25; ++i) EXPECT_EQ(camp.InventoryDecorations[i], 1 + 3 * static_cast<int>(i));
    // Each trailer takes five of those ids in the order body, door, roof, stairs, window, which
    // differs from the column order here. Trailer 2 starts at 1 + 15 = 16 and goes on with 19, 22,
    // 25 and 28. Together the five trailers use each of the 25 ids once.
    struct Row {
        int id, body, window, door, roof, stairs;
    } rows[] = {{1, 1, 13, 4, 7, 10}, {2, 16, 28, 19, 22, 25}, {3, 31, 43, 34, 37, 40}, {4, 46, 58, 49, 52, 55},
                {5, 61, 73, 64, 67, 70}};
    ASSERT_EQ(camp.Trailers.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        const auto& t = camp.Trailers[i];
        EXPECT_EQ(t.Id, rows[i].id);
        EXPECT_EQ(t.Level, 0) << "a new game stores level 0";
        EXPECT_EQ(t.DecorationBodyId, rows[i].body);
        EXPECT_EQ(t.DecorationWindowId, rows[i].window);
        EXPECT_EQ(t.DecorationDoorId, rows[i].door);
        EXPECT_EQ(t.DecorationRoofId, rows[i].roof);
        EXPECT_EQ(t.DecorationStairsId, rows[i].stairs);
        EXPECT_EQ(t.ChargeCount, 0);
        EXPECT_EQ(t.ChargeTimestamp, kNow);
    }
    EXPECT_EQ(CampTrailerSession().Level, 1) << "the constructor's level differs from the new game's";
    EXPECT_EQ(camp.Level, 1);
    EXPECT_EQ(camp.VisualLevel, 1);
    EXPECT_EQ(camp.Museum.ChargeTimestamp, kNow);
    EXPECT_EQ(camp.Sign.ChargeTimestamp, kNow);
    EXPECT_EQ(camp.EnergySpiritChargeTimestamp, DateTime::MinValue());
}

TEST_F(NewGame, QuestTreesOnlyForChaptersZeroAndOne) {
    Sessions s;
    s.FillWithDefault(defs);
    const auto& quests = *s.QuestsSession;
    // Questlines 1 and 4 remain, in the order of the definitions. Questline 4 has no quests and
    // still gets a session, while 2 and 3 are left out for their chapters, 2 and -1.
    ASSERT_EQ(quests.Questlines.size(), 2u);
    EXPECT_EQ(quests.Questlines[0].DefId, 1);
    EXPECT_EQ(quests.Questlines[1].DefId, 4);
    EXPECT_TRUE(quests.Questlines[1].QuestSessions.empty());
    const auto& quest = quests.Questlines[0].QuestSessions.at(0);
    EXPECT_EQ(quest.DefId, 10);
    ASSERT_EQ(quest.QuestlineQuestStepSession.size(), 2u);
    const auto& step = quest.QuestlineQuestStepSession[0];
    EXPECT_EQ(step.DefId, 100);
    ASSERT_EQ(step.QuestlineQuestStepObjectiveSession.size(), 2u);
    EXPECT_EQ(step.QuestlineQuestStepObjectiveSession[1].DefId, 1001);
    EXPECT_FALSE(step.QuestlineQuestStepObjectiveSession[1].IsFinished);
    EXPECT_EQ(step.QuestlineQuestStepObjectiveSession[1].Progress, 0);
    EXPECT_TRUE(quest.QuestlineQuestStepSession[1].QuestlineQuestStepObjectiveSession.empty());
    EXPECT_EQ(quests.Chapter, 1);
    // The fake has no questline 20, so this value does not come from the definitions.
    EXPECT_EQ(quests.ActualQuestlineId, 20) << "this build's theme is SPOOKY";
}

TEST_F(NewGame, DailyChallengeOneCreatedNowAndLevelsAndShopEmpty) {
    Sessions s;
    s.FillWithDefault(defs);
    ASSERT_EQ(s.DailyPuzzleChallangesSession->Challanges.size(), 1u);
    const auto& c = s.DailyPuzzleChallangesSession->Challanges[0];
    EXPECT_EQ(c.Id, 1);
    EXPECT_FALSE(c.IsFinished);
    EXPECT_EQ(c.CreatedTime, kNow);
    EXPECT_EQ(c.CreatedTime.Kind, DateTimeKind::Utc);
    EXPECT_TRUE(s.LevelsSession->Levels.empty());
    // The optional must hold an empty string, which is not the same as holding nothing.
    EXPECT_EQ(s.LevelsSession->CurrentLevelName, std::optional<std::string>(""));
    EXPECT_TRUE(s.ShopSession->Offers.empty());
}

TEST_F(NewGame, BadGameDataStopsTheFill) {
    {
        auto broken = defs;
        broken.energyOnStartup.reset();
        Sessions s;
        EXPECT_THROW(s.FillWithDefault(broken), std::runtime_error);
        // The energy setting is read before any material is stored, so a failed fill leaves the
        // inventory empty rather than half filled.
        EXPECT_TRUE(s.PlayerSession->InventoryMaterials.empty());
    }
    {
        auto broken = defs;
        // Objective 1001 sits in step 100 of questline 1, whose chapter 0 gets a tree, so the fill
        // does reach it.
        broken.objectives = {1000};  // objective 1001 names no definition
        Sessions s;
        EXPECT_THROW(s.FillWithDefault(broken), std::out_of_range);
    }
    // The fake has no quest list for questline 99; an unknown id throws instead of giving an empty
    // questline.
    EXPECT_THROW(QuestsSession::CreateQuestlineSession(99, defs), std::out_of_range);
}

}  // namespace
