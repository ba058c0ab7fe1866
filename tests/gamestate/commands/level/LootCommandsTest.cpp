/*
 * Checks how loot reaches the player: what is added to the inventory, what is shown as flying
 * markers or a popup, and what is logged. SpawnLoot covers loot put together from a loot area, a
 * list of pairs and a chest, PickupItem covers an item lying on a tile. Both start with an empty
 * inventory, so an amount read afterwards is exactly what the command paid. Payment and display
 * are checked apart, because some materials are paid without being shown.
 */
#include <gtest/gtest.h>

#include "gamestate/commands/level/PlayerPickupItemCommand.h"
#include "gamestate/commands/level/SpawnLootCommand.h"
#include "tests/gamestate/commands/level/LevelCommandsTestSupport.h"

namespace {
namespace LootCommandsTests {

using namespace LevelCommandsTest;
using Commands::Level::PlayerPickupItemCommand;
using Commands::Level::SpawnLootCommand;
using Definition::MaterialPair;
using testing::ElementsAre;

class SpawnLoot : public LevelCommandsFixture {
protected:
    void SetUp() override {
        LevelCommandsFixture::SetUp();
        Start("lv_twenty", {});
    }
    // Keeps the order in which the markers were requested, so tests can check the sequence as well
    // as the choice.
    std::vector<int> MarkerMaterials() const {
        std::vector<int> ids;
        for (const auto& m : neighbours.Markers) ids.push_back(m.MaterialId);
        return ids;
    }
};

TEST_F(SpawnLoot, PaysTheAreaThePairsAndTheChestAndFliesTheVisibleOnes) {
    const Engine::Vector3 from(2, 1.5f, 3);
    // Uses all three sources at once: area 1 gives 2 wax and 1 hidden token, the pairs give 7
    // coins and 1 gem, and the chest gives one coffer.
    SpawnLootCommand(from, WAX_AREA, COFFER_CHEST, std::vector<MaterialPair>{{COINS, 7}, {GEM, 1}});

    EXPECT_EQ(Amount(WAX), 2);
    EXPECT_EQ(Amount(HIDDEN_TOKEN), 1);
    EXPECT_EQ(Amount(COINS), 7);
    EXPECT_EQ(Amount(GEM), 1);
    EXPECT_EQ(Amount(COFFER), 1);
    EXPECT_THAT(Player().GetChests(), ElementsAre(COFFER_CHEST));
    EXPECT_EQ(Level().GetLootMaterialAmount(WAX), 2);  // booked as this level's loot
    // The order is area, pairs, chest, and then one request for the markers. Five materials are
    // paid but three fly: the coffer is left out as well as the hidden token.
    EXPECT_THAT(journal, ElementsAre("inventory 200 2", "inventory 900 1", "inventory 100 7", "inventory 2 1",
                                     "inventory 600 1", "markers 3"));
    // The hidden token is paid but not shown.
    EXPECT_THAT(MarkerMaterials(), ElementsAre(WAX, COINS, GEM));
    for (const auto& marker : neighbours.Markers) {
        EXPECT_EQ(marker.WorldPosition, from);
        EXPECT_FLOAT_EQ(marker.Delay, Player().GetDigTime());
        EXPECT_TRUE(marker.IsFloatingOnScreen);
        EXPECT_TRUE(marker.IsScalingByZoom);
    }
    EXPECT_EQ(neighbours.Markers[0].Amount, 2);
    // The command writes one line before it pays and one after; the second adds the pairs as
    // "id:amount, ", with the separator after the last pair too.
    EXPECT_THAT(log->Texts(), ElementsAre("DEBUG - COMMAND - SpawnLootCommand [lootAreaId: 1,]",
                                          "DEBUG - COMMAND - SpawnLootCommand [lootAreaId: 1,, materialIds:100:7, 2:1, ]"));
}

TEST_F(SpawnLoot, ShowsHiddenTokensToDevelopers) {
    Constants::DEVELOPER_MODE = true;
    // Chest 0 and an absent list mean there is no such source, so the area alone pays.
    SpawnLootCommand({}, WAX_AREA, 0, std::nullopt);
    EXPECT_THAT(MarkerMaterials(), ElementsAre(WAX, HIDDEN_TOKEN));
}

TEST_F(SpawnLoot, WithNothingToGiveChangesNothingAndWritesBothLines) {
    SpawnLootCommand({}, 0, 0, std::nullopt);

    EXPECT_TRUE(Player().GetMaterialsInventory().empty());
    EXPECT_TRUE(Player().GetChests().empty());
    EXPECT_TRUE(neighbours.Markers.empty());
    // An area of 0 is logged as nothing at all after the colon, unlike 99 in the next test.
    EXPECT_THAT(log->Texts(), ElementsAre("DEBUG - COMMAND - SpawnLootCommand [lootAreaId: ]",
                                          "DEBUG - COMMAND - SpawnLootCommand [lootAreaId: , materialIds:]"));
}

TEST_F(SpawnLoot, AMissingLootAreaIsLoggedAndTheRestStillPaid) {
    SpawnLootCommand({}, 99, 0, std::vector<MaterialPair>{{COINS, 3}});

    EXPECT_EQ(Amount(COINS), 3);
    // The message about the missing area stands between the two command lines, so the lookup fails
    // after the first line is written and the command still runs to its end.
    EXPECT_THAT(log->Texts(), ElementsAre("DEBUG - COMMAND - SpawnLootCommand [lootAreaId: 99,]",
                                          "DEBUG - Spawn loot with Id:99, doesnt exist!",
                                          "DEBUG - COMMAND - SpawnLootCommand [lootAreaId: 99,, materialIds:100:3, ]"));
    // An unknown area counts as a debug message, not as an error.
    EXPECT_TRUE(log->Errors().empty());
}

class PickupItem : public LevelCommandsFixture {
protected:
    std::shared_ptr<ContentPickup> pickup = std::make_shared<ContentPickup>("pickup");

    void SetUp() override {
        LevelCommandsFixture::SetUp();
        Start("lv_twenty", {});
        pickup->Description = "Wax pile";
        // The order of the pairs matters to the tests: payments, markers and the search for a
        // popup's material all follow it, coins before wax.
        pickup->MaterialPairs = std::vector<MaterialPair>{{COINS, 4}, {WAX, 2}};
    }
};

TEST_F(PickupItem, PaysItsPairsAndFliesThemFromItsTile) {
    Level().ChangeGridPointHeight(9, 2.5f, "test");  // tile (1, 2) of the 4-wide level

    PlayerPickupItemCommand(9, *pickup);

    EXPECT_TRUE(pickup->IsPickedup);
    EXPECT_EQ(Amount(COINS), 4);
    EXPECT_EQ(Amount(WAX), 2);
    EXPECT_THAT(journal, ElementsAre("inventory 100 4", "inventory 200 2", "walkable stale", "markers 2"));
    ASSERT_EQ(neighbours.Markers.size(), 2u);
    // Index 9 is 2 * 4 + 1, so x is 1 and the grid's y of 2 becomes the world's z; the height set
    // above becomes the world's y.
    EXPECT_EQ(neighbours.Markers[0].WorldPosition, Engine::Vector3(1, 2.5f, 2));
    EXPECT_EQ(neighbours.Markers[1].MaterialId, WAX);
    EXPECT_TRUE(neighbours.WarningPopups.empty());
    EXPECT_THAT(log->Texts(), ElementsAre("DEBUG - COMMAND - PlayerPickupItemCommand [Wax pile]"));
}

TEST_F(PickupItem, WithItsPopupNamesTheFirstMaterialThatMayBeShown) {
    // The popup takes the place of the flying markers; the payment is the same either way.
    pickup->ShowPopupOnTake = true;

    PlayerPickupItemCommand(0, *pickup);

    // Coins are a basic currency and not shown; wax names the popup, which lists both.
    ASSERT_EQ(neighbours.WarningPopups.size(), 1u);
    EXPECT_EQ(neighbours.WarningPopups[0].Title, "Wax");
    EXPECT_EQ(neighbours.WarningPopups[0].Main, "Soft and yellow");
    EXPECT_THAT(neighbours.WarningPopups[0].Materials, ElementsAre(MaterialPair(COINS, 4), MaterialPair(WAX, 2)));
    EXPECT_TRUE(neighbours.Markers.empty());
    EXPECT_EQ(Amount(WAX), 2);
}

TEST_F(PickupItem, WithItsPopupButNothingShowableOpensNone) {
    pickup->ShowPopupOnTake = true;
    // Only coins are left, which may not name a popup. The markers stay away too, as the flag
    // alone decides against them, yet the coins are paid.
    pickup->MaterialPairs = std::vector<MaterialPair>{{COINS, 4}};

    PlayerPickupItemCommand(0, *pickup);

    EXPECT_TRUE(neighbours.WarningPopups.empty());
    EXPECT_TRUE(neighbours.Markers.empty());
    EXPECT_EQ(Amount(COINS), 4);
}

// A pickup taken once must not pay again when used a second time.
TEST_F(PickupItem, TakenAgainGivesNothing) {
    PlayerPickupItemCommand(0, *pickup);
    // Drops the lines of the first pickup, so that an empty journal at the end speaks for the
    // second one alone.
    journal.clear();

    PlayerPickupItemCommand(0, *pickup);

    EXPECT_EQ(Amount(COINS), 4);
    EXPECT_TRUE(journal.empty());
    // The log is not cleared in between: each call writes its line, even the one that gives
    // nothing.
    EXPECT_EQ(log->Texts().size(), 2u);
}

}  // namespace LootCommandsTests
}  // namespace
