/*
 * Follows a dug tile through the command: the tile is removed and counted, its energy cost becomes
 * experience, the location's rank may rise and pay keys, and the level's listeners are told last.
 * Most tests run with the fake neighbours, preset the level's dig count just short of a threshold
 * and let one dig cross it. The parameterised suites cover the sources of chests and the events
 * around the first star. The last fixture installs no fake, to show what the commands do when no
 * level is being played.
 */
#include <gtest/gtest.h>

#include "gamestate/commands/level/ContentCommands.h"
#include "gamestate/commands/level/PlayerDigTileCommand.h"
#include "gamestate/commands/level/PlayerMoveCommand.h"
#include "gamestate/commands/level/TriggerCommands.h"
#include "tests/gamestate/commands/level/LevelCommandsTestSupport.h"

namespace {
namespace PlayerDigTileCommandTests {

using namespace LevelCommandsTest;
using Commands::Level::PlayerDigTileCommand;
using Commands::Level::RewardsPopupCause;
using Definition::MaterialPair;
using testing::ElementsAre;

// Adds no SetUp of its own, because each test picks its level and starting materials through
// Start.
class DigTile : public LevelCommandsFixture {};

TEST_F(DigTile, RemovesAndCountsTheTileAndTurnsItsEnergyIntoExperience) {
    Start("lv_twenty", {{ENERGY, 50}});
    auto tile = Tile("t1");
    // A permanent tile raises the permanent count in addition to the ordinary one, so both read 1
    // below.
    tile->IsPermanent = true;

    // The arguments are the tile's x and y, the tile, its energy cost and whether the dig gives
    // loot. A cost of 4 takes the energy from 50 to 46 and adds 4 experience.
    PlayerDigTileCommand(2, 1, *tile, 4, true);

    EXPECT_TRUE(tile->IsRemoved);
    EXPECT_EQ(Level().TilesDigCount, 1);
    EXPECT_EQ(Level().TilesPermanentDigCount, 1);
    EXPECT_EQ(Level().ChestsDigCount, 0);
    EXPECT_EQ(Amount(XP), 4);
    EXPECT_EQ(Amount(ENERGY), 46);
    EXPECT_EQ(Player().StatisticsDigTileCounter, 1);
    // The energy add reports the new total, the dig the change; 1 of 20 tiles is no star yet.
    EXPECT_THAT(journal, ElementsAre("inventory 1 4", "energy 46", "energy -4", "walkable stale", "puzzle check",
                                     "OnDigTile 0 0"));
    EXPECT_THAT(log->Texts(), ElementsAre("DEBUG - COMMAND - DigTile [2, 1]"));
}

TEST_F(DigTile, ThatLevelsThePlayerUp) {
    Start("lv_twenty", {{ENERGY, 50}});
    auto tile = Tile("t1");

    PlayerDigTileCommand(0, 0, *tile, 12, true);

    EXPECT_EQ(Player().Level, 2);
    // Experience starts again from what is left over: 12 gained, of which 10 went into the new
    // level, leaves 2.
    EXPECT_EQ(Amount(XP), 2);
    EXPECT_EQ(Amount(COINS), 10);  // the level's reward
    EXPECT_EQ(Amount(ENERGY), 38);
    ASSERT_GE(journal.size(), 4u);
    // The level up is reported ahead of the inventory and energy lines of the same dig.
    EXPECT_EQ(journal.front(), "player level up");
    EXPECT_THAT(std::vector<std::string>(journal.end() - 5, journal.end()),
                ElementsAre("energy 38", "energy -12", "walkable stale", "puzzle check", "OnDigTile 0 0"));
}

TEST_F(DigTile, CrossingTheFirstStarGivesItsKeysOnceAndTellsTheHud) {
    Start("lv_twenty", {{ENERGY, 50}});
    // With one tile dug already, the next makes 2 of 20, which is where the first star lies.
    Level().TilesDigCount = 1;
    auto first = Tile("t1");
    auto second = Tile("t2");

    PlayerDigTileCommand(0, 0, *first, 2, true);

    EXPECT_EQ(Amount(KEY), 3);
    // The keys are paid before OnDigTile is raised, so a listener that reads the inventory on that
    // event already finds them there.
    EXPECT_THAT(journal, ElementsAre("inventory 1 2", "energy 48", "energy -2", "walkable stale", "puzzle check",
                                     "inventory 5000 3", "OnDigTile 3 1"));
    EXPECT_TRUE(Player().IsHappenedEvent(HappenedEventId::RATING_STAR_AFTER_FIRST_EVER));

    journal.clear();
    // The third tile stays within rank 1. The event carries a rank only when this dig reached it,
    // hence 0 0 and no further keys.
    PlayerDigTileCommand(1, 0, *second, 2, true);
    EXPECT_EQ(Amount(KEY), 3);
    EXPECT_EQ(journal.back(), "OnDigTile 0 0");
    EXPECT_TRUE(neighbours.RewardsPopups.empty());
}

TEST_F(DigTile, CompletingTheLocationPaysItsRewardsAndKeysOnceAndShowsThem) {
    Start("lv_ten", {{ENERGY, 50}});
    // Nine tiles are dug, so this dig is the tenth and completes the location.
    Level().TilesDigCount = 9;
    auto tile = Tile("last");

    PlayerDigTileCommand(3, 2, *tile, 1, true);

    EXPECT_EQ(Amount(KEY), 4);
    EXPECT_EQ(Amount(GEM), 5);
    EXPECT_EQ(Amount(COINS), 50);
    // The keys are paid before the location's rewards, although the popup lists them last.
    // OnDigTile reports 0 0 here, as the popup already shows the keys.
    EXPECT_THAT(journal, ElementsAre("inventory 1 1", "energy 49", "energy -1", "walkable stale", "puzzle check",
                                     "inventory 5000 4", "inventory 2 5", "inventory 100 50",
                                     "rewards popup Location completed!", "OnDigTile 0 0"));
    ASSERT_EQ(neighbours.RewardsPopups.size(), 1u);
    const auto& popup = neighbours.RewardsPopups[0];
    EXPECT_THAT(popup.Rewards, ElementsAre(MaterialPair(GEM, 5), MaterialPair(COINS, 50), MaterialPair(KEY, 4)));
    EXPECT_TRUE(popup.HasVideoReward);
    EXPECT_EQ(popup.Cause, RewardsPopupCause::LocationCompleted);
    EXPECT_EQ(popup.Level, "");
}

TEST_F(DigTile, WithoutLootChangesNeitherExperienceNorEnergy) {
    Start("lv_twenty", {{ENERGY, 50}});
    auto tile = Tile("t1");

    // The cost of 5 is ignored without loot, but the removal, the count and the events happen all
    // the same.
    PlayerDigTileCommand(0, 0, *tile, 5, false);

    EXPECT_TRUE(tile->IsRemoved);
    EXPECT_EQ(Level().TilesDigCount, 1);
    EXPECT_EQ(Amount(XP), 0);
    EXPECT_EQ(Amount(ENERGY), 50);
    EXPECT_THAT(journal, ElementsAre("walkable stale", "puzzle check", "OnDigTile 0 0"));
}

TEST_F(DigTile, RepeatedOnARemovedTileChangesNothingButTheLogLine) {
    Start("lv_ten", {{ENERGY, 50}});
    // Set up so that a dig wrongly carried out would be noticed at once: a tenth tile would
    // complete the location, and the chest id would raise the chest count.
    Level().TilesDigCount = 9;
    auto tile = Tile("t1");
    tile->IsRemoved = true;
    tile->ChestId = COFFER_CHEST;

    PlayerDigTileCommand(1, 1, *tile, 3, true);

    EXPECT_EQ(Level().TilesDigCount, 9);
    EXPECT_EQ(Level().ChestsDigCount, 0);
    EXPECT_EQ(Amount(XP), 0);
    EXPECT_EQ(Amount(ENERGY), 50);
    EXPECT_EQ(Player().StatisticsDigTileCounter, 0);
    EXPECT_TRUE(journal.empty());
    // The line is written before the command sees that the tile is gone, so a refused dig still
    // shows in the log.
    EXPECT_THAT(log->Texts(), ElementsAre("DEBUG - COMMAND - DigTile [1, 1]"));
}

// A tile can hold chests in three places: its own chest id, its loot area and its loot materials.
// An id of 0 or an absent list means nothing there; the last field is the expected count.
struct ChestCase {
    const char* name;
    int chestId;
    int lootAreaId;
    std::optional<std::vector<MaterialPair>> lootMaterials;
    int chests;
};

class DigTileChests : public LevelCommandsFixture, public testing::WithParamInterface<ChestCase> {};

TEST_P(DigTileChests, CountsEachSourceOfAChest) {
    Start("lv_twenty");
    auto tile = Tile("t1");
    tile->ChestId = GetParam().chestId;
    tile->LootAreaId = GetParam().lootAreaId;
    tile->LootMaterials = GetParam().lootMaterials;

    // Dug without loot and at no cost: chests are counted even when the dig pays nothing.
    PlayerDigTileCommand(0, 0, *tile, 0, false);

    EXPECT_EQ(Level().ChestsDigCount, GetParam().chests);
}

// Each source adds its own chest and none hides another: chest id 7 is one, area 2 with its coffer
// makes two, and a coffer among the loot materials makes three. Wax in the area and in the
// materials counts as none.
INSTANTIATE_TEST_SUITE_P(
    Sources, DigTileChests,
    testing::Values(ChestCase{"none", 0, WAX_AREA, std::vector<MaterialPair>{{WAX, 1}}, 0},
                    ChestCase{"chestId", COFFER_CHEST, 0, std::nullopt, 1},
                    ChestCase{"chestIdAndArea", COFFER_CHEST, CHEST_AREA, std::nullopt, 2},
                    ChestCase{"allThree", COFFER_CHEST, CHEST_AREA, std::vector<MaterialPair>{{COFFER, 1}}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// One dig starting from the given counts. The two flags name the events that must have been
// recorded afterwards, and a false one must be absent.
struct StarCase {
    const char* name;
    const char* level;
    int dugBefore;
    int dugInOtherLevel;  // of lv_pair_b
    bool before;  // RATING_STAR_BEFORE_FIRST_EVER
    bool after;   // RATING_STAR_AFTER_FIRST_EVER
};

class DigTileFirstStar : public LevelCommandsFixture, public testing::WithParamInterface<StarCase> {};

// The level's own count is set against the whole location's total.
TEST_P(DigTileFirstStar, RecordsTheEventsAroundTheFirstStar) {
    Start(GetParam().level);
    Level().TilesDigCount = GetParam().dugBefore;
    // The second level is fetched only for the case that needs a count in it; the others leave it
    // alone.
    if (GetParam().dugInOtherLevel > 0)
        static_cast<Model::Levels::LevelModel*>(levels->GetLevel("lv_pair_b", true))->TilesDigCount =
            GetParam().dugInOtherLevel;
    auto tile = Tile("t1");

    PlayerDigTileCommand(0, 0, *tile, 0, false);

    EXPECT_EQ(Player().IsHappenedEvent(HappenedEventId::RATING_STAR_BEFORE_FIRST_EVER), GetParam().before);
    EXPECT_EQ(Player().IsHappenedEvent(HappenedEventId::RATING_STAR_AFTER_FIRST_EVER), GetParam().after);
}

// Worked through for 20 tiles with the star at 2: from 0 the dig makes 1, one short of the star;
// from 1 it makes 2 and reaches it; from 2 it makes 3, which is past it and records neither event.
INSTANTIATE_TEST_SUITE_P(
    Ranks, DigTileFirstStar,
    testing::Values(StarCase{"oneBeforeTheStar", "lv_twenty", 0, 0, true, false},
                    StarCase{"reachingTheStar", "lv_twenty", 1, 0, false, true},
                    StarCase{"pastTheStar", "lv_twenty", 2, 0, false, false},
                    // The location has its star from the other level already; this level's
                    // own first dig still counts as reaching it.
                    StarCase{"starFromTheOtherLevel", "lv_pair_a", 0, 5, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Game data without keys for the rank reached pays none instead of failing halfway.
TEST_F(DigTile, ARankWithoutAKeyEntryPaysNoKeys) {
    Start("lv_short");
    // The sixth dig reaches rank 2 in this level, a rank for which its location lists no keys.
    Level().TilesDigCount = 5;
    auto tile = Tile("t1");

    PlayerDigTileCommand(0, 0, *tile, 0, false);

    EXPECT_TRUE(tile->IsRemoved);
    EXPECT_EQ(Amount(KEY), 0);
    // The rank is still announced, with 0 keys, and the dig is complete by then; the gap in the
    // data shows up as an error in the log.
    EXPECT_EQ(journal.back(), "OnDigTile 0 2");
    EXPECT_THAT(log->Errors(), ElementsAre("DEBUG - Location 4 has no key reward for rank 2"));
}

TEST_F(DigTile, InALevelOfNoLocationCountsTheDigWithoutRanks) {
    Start("lv_nowhere");
    auto tile = Tile("t1");

    PlayerDigTileCommand(0, 0, *tile, 2, true);

    EXPECT_TRUE(tile->IsRemoved);
    EXPECT_EQ(Level().TilesDigCount, 1);
    // Experience does not depend on a location, so it is paid as usual; the failed search for one
    // leaves a single error and rank 0.
    EXPECT_EQ(Amount(XP), 2);
    EXPECT_EQ(journal.back(), "OnDigTile 0 0");
    EXPECT_EQ(log->Errors().size(), 1u);
}

}  // namespace PlayerDigTileCommandTests
}  // namespace

namespace {
namespace PlayerDigTileCommandTests {

// The game's own neighbours: no level is being played here.
class GameNeighbours : public testing::Test {
protected:
    // Installs no neighbours and starts no level, so the commands find whatever the game provides
    // by itself.
    void SetUp() override {
        Engine::Log::SetStderrEnabled(false);
        AppContext::Definitions = LoadDefinitions();
        AppContext::Models = std::make_shared<Models>(sessions, AppContext::Definitions);
    }
    void TearDown() override {
        AppContext::Models.reset();
        AppContext::Definitions.reset();
        Engine::Log::SetStderrEnabled(true);
    }
    Sessions sessions;
};

TEST_F(GameNeighbours, ADigOutsideALevelIsRefusedBeforeAnythingChanges) {
    // Made directly and not through a level, as there is none to register it with.
    ContentTile tile("t1");
    // The refusal has to come before the first change, otherwise a failed dig would leave a
    // removed tile or unearned experience behind; the two checks below hold it to that.
    EXPECT_THROW(PlayerDigTileCommand(0, 0, tile, 3, true), std::logic_error);
    EXPECT_FALSE(tile.IsRemoved);
    EXPECT_EQ(AppContext::Models->PlayerModel->GetMaterialCountInInventory(XP), 0);
}

// Until the hub offers entrances and events, the records still change and nothing is raised.
TEST_F(GameNeighbours, RecordCommandsRunWithoutAHub) {
    ContentDoor door("door");
    // The braces are needed: with parentheses around a single name, C++ would read this line as
    // the declaration of a new variable called door.
    Commands::Level::DoorInteractCommand{door};
    EXPECT_TRUE(door.IsOpened);

    ContentPlayer player("player");
    Commands::Level::PlayerMoveCommand(0, 0, 2, 1, player);
    EXPECT_EQ(player.TileX, 2);
    // With no entrance to be found, the step moves the player and leaves the levels model as it
    // was.
    EXPECT_EQ(AppContext::Models->LevelsModel->LastLevelId, "");

    ContentTriggerLever lever("lever");
    // No component is passed, and the lever's record changes even so.
    Commands::Level::LevelTriggerLeverEnableCommand(0, lever, nullptr);
    EXPECT_TRUE(lever.IsActivated);
}

}  // namespace PlayerDigTileCommandTests
}  // namespace
