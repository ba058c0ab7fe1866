/*
 * Checks the level model against in-memory location data: a test fills a LevelsSession, builds a
 * LevelsModel from it and the fixture's three locations, drives it, and looks at its answers, the
 * log or an exported session. Location-wide answers such as rank and dug tiles combine the model's
 * per-level records with the location's level list and tile totals. Starting a level and pairing
 * it with its location are separate calls, and the tests pin down which of them creates a pair.
 * The last group exports the state and feeds it to a second model.
 */
#include <gtest/gtest.h>

#include <memory>

#include "gamestate/models/levels/LevelsModel.h"
#include "tests/gamestate/models/levels/LevelsTestSupport.h"

using Model::Levels::LevelModel;
using Model::Levels::LevelsModel;
using LevelsTest::FakeLevelDefinitions;
using LevelsTest::LogRecorder;

namespace {

// Builds a saved record whose tiles are all removed, patterned so that derived counts can be
// worked out by hand: even indexes are permanent and only tile 0 has a chest. With 5 tiles, 0, 2
// and 4 are permanent, giving 5 dug, 3 permanent and 1 chest.
std::shared_ptr<LevelSession> StoredLevel(const std::string& name, int removedTiles) {
    auto level = std::make_shared<LevelSession>();
    level->LevelName = name;
    for (int i = 0; i < removedTiles; ++i) {
        auto tile = std::make_shared<ContentTile>("tile_" + std::to_string(i));
        tile->IsRemoved = true;
        tile->IsPermanent = i % 2 == 0;
        tile->ChestId = i == 0 ? 4 : 0;
        level->ContentTiles.push_back(tile);
    }
    return level;
}

class LevelsModelTest : public testing::Test {
protected:
    // Models are locals of the test bodies, so they are destroyed before these members. The
    // recorder already exists when a model is constructed, which lets tests check what the
    // constructor logs.
    FakeLevelDefinitions defs;
    LogRecorder log;

    void SetUp() override {
        // Location 1 totals 120 + 80 = 200 tiles, location 3 totals 20, and location 2 has none,
        // for the zero-total case.
        defs.AddLocation(1, "beach_1;beach_2", "120;80");
        defs.AddLocation(2, "cliff_1", "0");
        defs.AddLocation(3, "dunes_1;dunes_2", "10;10");
    }
};

// ---------------------------------------------------------------------------------------
// Ranks

struct RankCase {
    int dug;
    int rank;
};

class LevelRankTest : public LevelsModelTest, public testing::WithParamInterface<RankCase> {};

TEST_P(LevelRankTest, RankFollowsTheShareOfDugTiles) {
    // The dug count is passed in directly, so an empty session is enough; only the location's
    // total matters.
    LevelsModel levels(LevelsSession{}, defs);
    EXPECT_EQ(levels.GetLevelRankInLocationByTileCount(1, GetParam().dug), GetParam().rank);
}

// Of 200 tiles, 20 is 10%, 120 is 60% and 200 is 100%. Each threshold is tried with the count just
// below it and the count itself, so an off-by-one comparison fails. 250 shows that digging past
// the total stays at rank 3.
INSTANTIATE_TEST_SUITE_P(TwoHundredTiles, LevelRankTest,
                         testing::Values(RankCase{0, 0}, RankCase{19, 0}, RankCase{20, 1}, RankCase{119, 1},
                                         RankCase{120, 2}, RankCase{199, 2}, RankCase{200, 3}, RankCase{250, 3}),
                         [](const testing::TestParamInfo<RankCase>& info) {
                             // The dug count becomes the test's name, as in Dug19, so it must be
                             // unique among the cases: googletest rejects duplicate names.
                             return "Dug" + std::to_string(info.param.dug);
                         });

TEST_F(LevelsModelTest, RankCountsTheDugTilesOfEveryVisitedLevelOfTheLocation) {
    LevelsSession stored;
    // Location 1 gets 15 + 5 = 20 dug tiles, exactly enough for rank 1. The 50 tiles of dunes_1
    // belong to location 3 and would show up as 70 if they were counted here.
    stored.Levels = {StoredLevel("beach_1", 15), StoredLevel("beach_2", 5), StoredLevel("dunes_1", 50)};
    LevelsModel levels(stored, defs);
    EXPECT_EQ(levels.GetDigTilesInLocation(1), 20);
    EXPECT_EQ(levels.GetLevelRankInLocation(1), 1);
    // Indexes 0 to 14 hold 8 even numbers and 0 to 4 hold 3. Both levels use the same ChestId, yet
    // the chests count as two, one per level.
    EXPECT_EQ(levels.GetPermanentTilesDegCount(1), 8 + 3);
    EXPECT_EQ(levels.GetTakenChestsCount(1), 2);
}

TEST_F(LevelsModelTest, LocationWithoutTilesHasTheTopRank) {
    LevelsModel levels(LevelsSession{}, defs);
    // With a total of zero there is no share to compute, so the location counts as complete even
    // with nothing dug.
    EXPECT_EQ(levels.GetLevelRankInLocation(2), 3);
    EXPECT_EQ(levels.GetLevelRankInLocationByTileCount(2, 0), 3);
}

// ---------------------------------------------------------------------------------------
// Locations

TEST_F(LevelsModelTest, OnlySecondLevelVisitedIsVisitedButNotUnlocked) {
    LevelsSession stored;
    // beach_2 is second in the location's list. Its tiles count and it makes the location visited,
    // but unlocking depends on the first level, beach_1.
    stored.Levels = {StoredLevel("beach_2", 3)};
    LevelsModel levels(stored, defs);
    EXPECT_TRUE(levels.IsVisitedAnyLevelInLocation(1));
    EXPECT_FALSE(levels.IsLocationUnlocked(1));
    EXPECT_EQ(levels.GetDigTilesInLocation(1), 3);
    EXPECT_FALSE(levels.IsVisitedAnyLevelInLocation(3));

    levels.StartLevel("beach_1");
    EXPECT_TRUE(levels.IsLocationUnlocked(1));
}

TEST_F(LevelsModelTest, LocationRemembersTheLevelPlayedThereLast) {
    LevelsModel levels(LevelsSession{}, defs);
    // Without a pair the answer falls back to the first level in the location's list.
    EXPECT_EQ(levels.GetLevelNameByLocation(1), "beach_1");

    // Starting alone adds no pair; the start request does.
    levels.StartLevel("beach_2");
    EXPECT_TRUE(levels.LevelLocationPairs.empty());
    levels.SetLevelLocationPair("beach_2");
    EXPECT_EQ(levels.GetLevelNameByLocation(1), "beach_2");
    ASSERT_EQ(levels.LevelLocationPairs.size(), 1u);

    // A location has at most one pair, so a second level of the same location replaces the name
    // instead of adding an entry.
    levels.SetLevelLocationPair("beach_1");
    EXPECT_EQ(levels.LevelLocationPairs.size(), 1u);
    EXPECT_EQ(levels.GetLevelNameByLocation(1), "beach_1");
    // A start updates the existing pair of its location.
    levels.StartLevel("beach_2");
    EXPECT_EQ(levels.GetLevelNameByLocation(1), "beach_2");
    EXPECT_EQ(levels.GetLevelNameByLocation(3), "dunes_1");
}

TEST_F(LevelsModelTest, LevelOfNoLocationIsLoggedButStillStarts) {
    LevelsModel levels(LevelsSession{}, defs);
    levels.SetLevelLocationPair("secret");
    EXPECT_EQ(log.Count("Your level secret is not in any LocationDefinition!", true), 1);
    EXPECT_TRUE(levels.LevelLocationPairs.empty());
    // Only the pairing needs a location; a level that belongs to none can still become current.
    levels.StartLevel("secret");
    ASSERT_NE(levels.GetCurrentLevel(), nullptr);
    EXPECT_EQ(levels.GetCurrentLevel()->GetLevelName(), "secret");
}

TEST_F(LevelsModelTest, UnknownLocationIsAClearError) {
    LevelsModel levels(LevelsSession{}, defs);
    EXPECT_THROW(levels.GetLevelRankInLocation(99), std::out_of_range);
    EXPECT_THROW(levels.GetLevelNameByLocation(99), std::out_of_range);
}

// ---------------------------------------------------------------------------------------
// Visits

TEST_F(LevelsModelTest, FirstVisitCreatesAnEmptyLevelAndRestoredVisitKeepsItsState) {
    LevelsSession stored;
    stored.Levels = {StoredLevel("beach_1", 2)};
    LevelsModel levels(stored, defs);
    EXPECT_EQ(levels.GetCurrentLevel(), nullptr);
    EXPECT_EQ(levels.GetLevel("beach_2"), nullptr);
    EXPECT_EQ(levels.GetLevel("beach_2", false), nullptr);

    levels.StartLevel("beach_2");
    auto* fresh = levels.GetCurrentLevel();
    ASSERT_NE(fresh, nullptr);
    // The current level is the very object the lookup returns, not a copy, so changes made while
    // playing stay in the model.
    EXPECT_EQ(fresh, levels.GetLevel("beach_2"));
    EXPECT_EQ(fresh->GetTilesDigCount(), 0);
    EXPECT_FALSE(fresh->GetIsSessionFromLoad());

    levels.StartLevel("beach_1");
    EXPECT_EQ(levels.GetCurrentLevel()->GetTilesDigCount(), 2);
    // The sign serves as a mark: registering the same uid again later succeeds only if the level's
    // state was lost.
    levels.CurrentLevel->RegisterContent(std::make_shared<ContentSign>("sign"));

    levels.ClearCurrentLevel();
    EXPECT_EQ(levels.GetCurrentLevel(), nullptr);
    EXPECT_EQ(levels.CurrentLevelName, "");

    // Coming back gives the same model with the state left behind.
    levels.StartLevel("beach_1");
    EXPECT_EQ(levels.CurrentLevel->RegisterContent(std::make_shared<ContentSign>("sign")).second, false);
}

TEST_F(LevelsModelTest, ResetLevelStartsEmptyAgain) {
    LevelsSession stored;
    stored.Levels = {StoredLevel("beach_1", 4)};
    LevelsModel levels(stored, defs);
    levels.StartLevel("beach_1");
    // Kept to show that the start after the removal makes a new model instead of reviving this
    // one.
    auto playing = levels.CurrentLevel;
    levels.RemoveLevelFromData("beach_1");
    EXPECT_EQ(levels.GetLevel("beach_1"), nullptr);
    EXPECT_EQ(levels.GetDigTilesInLocation(1), 0);
    // The scene still being played keeps a live model.
    EXPECT_EQ(levels.GetCurrentLevel()->GetTilesDigCount(), 4);
    // Removing a name that was never stored must pass without an error.
    levels.RemoveLevelFromData("never_there");

    levels.StartLevel("beach_1");
    EXPECT_NE(levels.CurrentLevel, playing);
    EXPECT_EQ(levels.GetCurrentLevel()->GetTilesDigCount(), 0);
}

TEST_F(LevelsModelTest, EventsReachTheirListeners) {
    LevelsModel levels(LevelsSession{}, defs);
    int changed = 0;
    Model::Levels::OnDigTileEvent seen;
    levels.Events.OnLevelChanged.Add([&] { ++changed; });
    levels.Events.OnDigTile.Add([&](const Model::Levels::OnDigTileEvent& e) { seen = e; });
    levels.Events.OnLevelChanged.Raise();
    // Listeners run inside Raise, so the captured locals can be checked right after it.
    levels.Events.OnDigTile.Raise(Model::Levels::OnDigTileEvent{2, 1});
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(seen.KeysAmountOnRankUp, 2);
    EXPECT_EQ(seen.Rank, 1);
}

// ---------------------------------------------------------------------------------------
// Loading and export

TEST_F(LevelsModelTest, RestartComparesEntrancesWithTheLastLevelsName) {
    LevelsSession stored;
    stored.LastLevelId = "beach_1";
    stored.CurrentLevelName = "beach_2";
    stored.LastVisitedLevelName = "beach_2";
    LevelsModel levels(stored, defs);
    EXPECT_EQ(levels.LastLevelId, "beach_1");
    // The entrance id starts out as the last level's id, since a session has no entrance of its
    // own to restore.
    EXPECT_EQ(levels.LastLevelEntranceId, "beach_1");
    EXPECT_EQ(levels.CurrentLevelName, "beach_2");
    EXPECT_EQ(levels.LastVisitedLevelName, "beach_2");
    // Loading restores the current level's name only; there is no current model until StartLevel
    // is called.
    EXPECT_EQ(levels.CurrentLevel, nullptr);
}

TEST_F(LevelsModelTest, DuplicateLevelNamesKeepTheFirst) {
    LevelsSession stored;
    // The null entry is skipped, and the second beach_1 is logged and dropped. The count of 1
    // instead of 5 proves that the first record won.
    stored.Levels = {StoredLevel("beach_1", 1), nullptr, StoredLevel("beach_1", 5)};
    LevelsModel levels(stored, defs);
    EXPECT_EQ(log.Count("Duplicite LevelName='beach_1' in Levels Dictionary!", true), 1);
    EXPECT_EQ(levels.GetLevel("beach_1")->GetTilesDigCount(), 1);
    EXPECT_EQ(levels.Export()->Levels.size(), 1u);
}

TEST_F(LevelsModelTest, ExportAndReimportGiveTheSameState) {
    LevelsSession stored;
    stored.Levels = {StoredLevel("dunes_1", 2), StoredLevel("beach_1", 1)};
    stored.LevelLocationPairs.push_back(LevelLocationPair{3, std::string("dunes_1")});
    stored.LastLevelId = "dunes_1";
    LevelsModel levels(stored, defs);
    // Deliberately different from LastLevelId, so that its loss in the round trip is visible
    // below.
    levels.LastLevelEntranceId = "east_door";
    levels.CurrentLevelName = "beach_2";
    levels.LastVisitedLevelName = "beach_2";
    levels.SetLevelLocationPair("beach_2");
    levels.StartLevel("beach_2");

    auto exported = levels.Export();
    EXPECT_EQ(exported->LastLevelId, "dunes_1");
    EXPECT_EQ(exported->CurrentLevelName, "beach_2");
    EXPECT_EQ(exported->LastVisitedLevelName, "beach_2");
    // Stored levels keep their order, dunes_1 before beach_1, and the newly started level comes
    // last.
    ASSERT_EQ(exported->Levels.size(), 3u);
    EXPECT_EQ(exported->Levels[0]->LevelName, "dunes_1");
    EXPECT_EQ(exported->Levels[1]->LevelName, "beach_1");
    EXPECT_EQ(exported->Levels[2]->LevelName, "beach_2");
    // Level records are shared, pairs are copies.
    EXPECT_EQ(exported->Levels[0]->ContentTiles[0], stored.Levels[0]->ContentTiles[0]);
    ASSERT_EQ(exported->LevelLocationPairs.size(), 2u);
    exported->LevelLocationPairs[0].LevelName = "changed";
    EXPECT_EQ(levels.GetLevelNameByLocation(3), "dunes_1");

    // The name is put back because this same session feeds the second model.
    exported->LevelLocationPairs[0].LevelName = "dunes_1";
    LevelsModel again(*exported, defs);
    EXPECT_EQ(again.LastLevelEntranceId, "dunes_1");  // the entrance id is not saved
    EXPECT_EQ(again.GetDigTilesInLocation(3), 2);
    EXPECT_EQ(again.GetDigTilesInLocation(1), 1);
    EXPECT_EQ(again.GetLevelNameByLocation(1), "beach_2");
    EXPECT_EQ(again.GetLevelNameByLocation(3), "dunes_1");
    EXPECT_NE(again.GetLevel("beach_2"), nullptr);
}

}  // namespace
