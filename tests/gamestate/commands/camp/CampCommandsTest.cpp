/*
 * Runs the camp commands against a game state built by the fixture and checks what each leaves
 * behind: the model, the amounts of currency, the raised events, the log lines and what the
 * recording UI was asked to show. Saved state that a test needs is written into
 * sessions.CampSession before Start(); after that the tests go through Camp() and Player(). Event
 * listeners are added after Start() and before the command, so they count only what the command
 * raises. Refused commands are checked as closely as accepted ones, since a refusal must leave
 * amounts and lists as they were.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "frame/services/ServiceTable.h"
#include "gamestate/commands/GameUi.h"
#include "gamestate/commands/camp/CampCommands.h"
#include "tests/gamestate/models/camp/CampTestSupport.h"

namespace {
namespace CampCommandsTests {

using namespace CampTest;
using namespace Commands::Camp;

// Records what the commands show.
class RecordingUi : public Commands::IGameUi {
public:
    std::vector<std::string> Warnings;
    // One entry for each call, so the size tells how often markers were shown. The position is
    // dropped.
    std::vector<std::vector<Definition::MaterialPair>> Markers;

    void OpenWarningPopup(const std::string& title, const std::string& text) override {
        // Title and text become one string, so a single comparison covers both.
        Warnings.push_back(title + " / " + text);
    }
    void ShowLootMarkers(const Engine::Vector3&, const std::vector<Definition::MaterialPair>& materials) override {
        Markers.push_back(materials);
    }
    void OpenDailyPuzzleChallangeCompletePopup(const std::string&) override {}
    // Together these answers describe an idle screen: no popup, no tutorial and no loading screen.
    int GetOpenedPopupsCount() const override { return 0; }
    bool IsAnyTutorialActive() const override { return false; }
    bool IsLoadingScreenOpened() const override { return false; }
    void OpenRateBoxPopup() override {}
    void OpenSpecialOfferPopup(Model::Shop::ShopOfferModel&) override {}
    void OpenFamePopup() override {}
    void StartCampTutorial() override {}
};

class CampCommandsTest : public GameStateFixture {
protected:
    RecordingUi ui;
    // Declared after ui, so it is built when ui already exists and destroyed before it. In the
    // other order it would hold a pointer to a dead object for a while.
    ScopedService<Commands::IGameUi> installedUi{&ui};
};

// ---------------------------------------------------------------------------------------
// Charges: museum level 1 pays 10 coins a charge and holds at most 3.

struct ChargeCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* name;
    int before;
    // May lie outside the range the museum accepts; two rows do so on purpose.
    int newCount;
    bool atBuilding;
    // newCount held within 0 to 3.
    int stored;
    // Ten for each charge taken away, counted from before down to stored, and 0 when the count
    // rises.
    double coinsPaid;
};

// The parameter interface is mixed in here, so that CampCommandsTest itself stays usable for plain
// TEST_F tests.
class Charge : public CampCommandsTest, public testing::WithParamInterface<ChargeCase> {};

TEST_P(Charge, PaysTheChargesTakenAwayAndRestartsTheClock) {
    const auto& c = GetParam();
    sessions.CampSession->Museum.ChargeCount = c.before;
    Start();
    // Set after Start(), so the command runs at a known time that the ChargeTimestamp check can
    // compare with.
    SetNow(At(12));
    int events = 0;
    Camp().Events.OnMuseumChargeChanged.Add([&] { ++events; });
    // Stays null in the rows without a position. The coins are paid all the same; only the markers
    // are left out.
    Engine::Transform* building = nullptr;
    if (c.atBuilding) building = Engine::GameObject::Create("Museum")->transform();
    CampChargeMuseumCommand(c.newCount, building);
    EXPECT_EQ(Camp().Museum->ChargeCount, c.stored);
    EXPECT_EQ(Amount(COINS), c.coinsPaid);
    EXPECT_EQ(Camp().Museum->ChargeTimestamp, At(12)) << "every call restarts the clock";
    EXPECT_EQ(events, 1);
    // Markers need both a building and a payment, so of the five rows only
    // CollectThreeAtTheBuilding shows them.
    EXPECT_EQ(ui.Markers.size(), c.atBuilding && c.coinsPaid > 0 ? 1u : 0u);
    EXPECT_EQ(log.Count("DEBUG - COMMAND - CampChargeMuseumCommand,.. newChargeCount: " + std::to_string(c.newCount),
                        false),
              1);
    // The checks above are all EXPECT, which carry on after a failure, so this line is reached
    // either way. An ASSERT would leave the body and skip it.
    Engine::Runtime::Reset();
}

// Two rows traced: with 2 charges and a new count of -5, 0 is stored, 2 charges are taken away and
// 20 coins are paid. With 0 charges and a new count of 9, 3 is stored and nothing is paid, because
// no charge was taken.
INSTANTIATE_TEST_SUITE_P(Table, Charge,
                         testing::Values(ChargeCase{"CollectThreeAtTheBuilding", 3, 0, true, 0, 30},
                                         ChargeCase{"CollectWithoutPosition", 3, 0, false, 0, 30},
                                         ChargeCase{"RaiseOneToTwoPaysNothing", 1, 2, false, 2, 0},
                                         ChargeCase{"AboveTheMaximumStoresIt", 0, 9, false, 3, 0},
                                         ChargeCase{"NegativePaysEveryCharge", 2, -5, false, 0, 20}),
                         [](const auto& info) { return info.param.name; });

TEST_F(CampCommandsTest, TrailerChargeNamesItsTrailer) {
    // The session's list counts from 0 and trailer ids from 1, so entry 1 is the trailer that the
    // command calls 2.
    sessions.CampSession->Trailers[1].Level = 1;
    sessions.CampSession->Trailers[1].ChargeCount = 2;
    Start();
    std::vector<int> ids;
    Camp().Events.OnTrailerChargeChanged.Add([&](const auto& e) { ids.push_back(e.TrailerId); });
    CampChargeTrailerCommand(2, 0, nullptr);
    EXPECT_EQ(ids, std::vector<int>({2}));
    // Two charges bring 10 coins, which makes 5 a charge for this trailer at level 1.
    EXPECT_EQ(Amount(COINS), 10.0);
    EXPECT_EQ(log.Count("DEBUG - COMMAND - CampChargeTrailerCommand,.. TrailerId:2, newChargeCount: 0", false), 1);
}

// ---------------------------------------------------------------------------------------
// Museum pedestals

TEST_F(CampCommandsTest, PlacingOnPedestalTwoOfAnEmptyMuseumCreatesThreeSlots) {
    Start();
    Camp().Museum->AddArtifactToInventory(1);
    int events = 0;
    Camp().Events.OnMuseumArtifactsChanged.Add([&] { ++events; });
    // The command counts pedestals from 0 while SlotIndex counts from 1. Index 2 therefore fills
    // the slot with SlotIndex 3, and the two slots before it are created empty, with artifact id
    // 0.
    CampMuseumArtifactPlaceCommand(2, 1);
    const auto& slots = Camp().Museum->ArtifactSlots;
    ASSERT_EQ(slots.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(slots[i].SlotIndex, i + 1);
    EXPECT_EQ(slots[0].ArtifactDefId, 0);
    EXPECT_EQ(slots[1].ArtifactDefId, 0);
    EXPECT_EQ(slots[2].ArtifactDefId, 1);
    EXPECT_FALSE(Camp().Museum->HasArtifact(1)) << "on a pedestal it is not in the inventory";
    // One event for the whole placement, although three slots were created.
    EXPECT_EQ(events, 1);
}

TEST_F(CampCommandsTest, PedestalSwapsAndRemovalsReturnArtifactsOnce) {
    Start();
    Camp().Museum->AddArtifactToInventory(1);
    Camp().Museum->AddArtifactToInventory(2);
    CampMuseumArtifactPlaceCommand(0, 1);
    // Artifact 2 takes the pedestal from artifact 1, which goes back to the inventory as 2 leaves
    // it.
    CampMuseumArtifactPlaceCommand(0, 2);
    EXPECT_EQ(Camp().Museum->InventoryArtifacts, std::vector<std::int32_t>({1}));
    CampMuseumArtifactRemoveCommand(0);
    // The pedestal is already empty here. The repeat must not add artifact 2 a second time, nor
    // put the empty id 0 into the inventory.
    CampMuseumArtifactRemoveCommand(0);
    EXPECT_EQ(Camp().Museum->InventoryArtifacts, std::vector<std::int32_t>({1, 2}));
    EXPECT_EQ(Camp().Museum->ArtifactSlots[0].ArtifactDefId, 0);
}

TEST_F(CampCommandsTest, PedestalIndexesOutsideTheMuseumAreRefused) {
    Start();
    Camp().Museum->AddArtifactToInventory(1);
    int events = 0;
    Camp().Events.OnMuseumArtifactsChanged.Add([&] { ++events; });
    // The last test filled index 2, so 3 is the first index past the end and -1 the last one
    // before the start.
    CampMuseumArtifactPlaceCommand(3, 1);
    CampMuseumArtifactPlaceCommand(-1, 1);
    CampMuseumArtifactRemoveCommand(5);
    EXPECT_EQ(log.Count("Invalid slot index! Cannot place artifact!", true), 2);
    EXPECT_TRUE(log.ErrorMentions("Cannot remove artifact! 5"));
    // A refused placement must not create empty slots on the way, as an accepted one does.
    EXPECT_TRUE(Camp().Museum->ArtifactSlots.empty());
    EXPECT_EQ(events, 0);
}

// ---------------------------------------------------------------------------------------
// Trailers

TEST_F(CampCommandsTest, AnNpcGivenToAnEmptyTrailerMovesInOnceAndMarksTheCampChanged) {
    Start();
    // Set beforehand, so that the check below can see the new resident clear it.
    // CampVisitedCommand then sets it again.
    Player().AddHappenedEvent(HappenedEventId::CAMP_CHANGE_SEEN);
    int added = 0;
    Camp().Events.OnTrailerNpcAdded.Add([&] { ++added; });
    // Only the NPC's id is passed. The command finds the trailer itself, here trailer 2, which
    // rises to level 1 with its first resident.
    CampTrailerAddNpcToTrailerInventoryCommand(3);
    // Kept as a reference across the later command, so the checks rely on the trailer being
    // changed in place.
    const auto& trailer = *Camp().GetTrailer(2);
    EXPECT_EQ(trailer.GetLevel(), 1);
    EXPECT_EQ(trailer.GetNPCs(), std::vector<std::int32_t>({3}));
    EXPECT_TRUE(trailer.GetInventoryNPCs().empty());
    EXPECT_TRUE(Camp().IsNpcInCamp(3));
    EXPECT_FALSE(Player().IsHappenedEvent(HappenedEventId::CAMP_CHANGE_SEEN));
    CampVisitedCommand();
    EXPECT_TRUE(Player().IsHappenedEvent(HappenedEventId::CAMP_CHANGE_SEEN));

    CampTrailerAddNpcToTrailerInventoryCommand(3);
    EXPECT_EQ(trailer.GetNPCs(), std::vector<std::int32_t>({3})) << "a repeated gift is not a second resident";
    // Two calls, two events, one resident: a listener cannot take the number of events for the
    // number of residents.
    EXPECT_EQ(added, 2);
}

TEST_F(CampCommandsTest, MoveNpcMatchesTheResidentNotTheTrailerId) {
    sessions.CampSession->Trailers[0].Level = 1;
    // NPC 2 waits in trailer 1. The two ids differ on purpose, so that a lookup by the wrong one
    // shows up.
    sessions.CampSession->Trailers[0].InventoryNPCs = {2};
    Start();
    std::vector<std::string> events;
    Camp().Events.OnTrailerNpcAdded.Add([&] { events.push_back("added"); });
    Camp().Events.OnTrailerNpcMoved.Add([&] { events.push_back("moved"); });
    CampTrailerMoveNpcToTrailerFromInventoryCommand(1);  // trailer 1's id, not an NPC of any trailer
    EXPECT_TRUE(events.empty());
    CampTrailerMoveNpcToTrailerFromInventoryCommand(2);
    // The order matters: the added event comes before the moved one.
    EXPECT_EQ(events, std::vector<std::string>({"added", "moved"}));
    EXPECT_EQ(Camp().GetTrailer(1)->GetNPCs(), std::vector<std::int32_t>({2}));
}

TEST_F(CampCommandsTest, UpgradeWithExactlyTheFameNeededSpendsNone) {
    sessions.CampSession->Trailers[0].Level = 1;
    Start();
    // Exactly what level 2 asks for. Fame is a threshold and not a price, so all 30 are still
    // there after the upgrade.
    Give(FAME, 30);
    std::vector<std::pair<int, int>> ups;
    Camp().Events.OnTrailerLevelUp.Add([&](const auto& e) { ups.emplace_back(e.Id, e.Level); });
    CampTrailerUpgradeCommand(1);
    EXPECT_EQ(Camp().GetTrailer(1)->GetLevel(), 2);
    EXPECT_EQ(Amount(FAME), 30.0);
    EXPECT_EQ(Amount(CAMP_XP), 20.0) << "the level's rewards";
    EXPECT_EQ(ups, (std::vector<std::pair<int, int>>{{1, 2}}));

    CampTrailerUpgradeCommand(1);  // level 3 needs 80
    EXPECT_EQ(Camp().GetTrailer(1)->GetLevel(), 2);
    EXPECT_EQ(ui.Warnings, std::vector<std::string>({"Not enought materials! / You don't have enought fame!"}));
    EXPECT_EQ(log.Count("DEBUG - Cant upgrade camp trailer - ID:1, missing fame to upgrade!", false), 1);
    // Enough for the 80 of level 3, so the first call below upgrades and the second finds no
    // further level defined.
    Give(FAME, 100);
    CampTrailerUpgradeCommand(1);
    CampTrailerUpgradeCommand(1);
    EXPECT_EQ(log.Count("DEBUG - Cant upgrade camp trailer - ID:1, there is no more trailer in definitions!", false), 1);
}

TEST_F(CampCommandsTest, DecorationsAreBoughtOnceAndPlacedOnlyWhenOwned) {
    Start();
    CampTrailerDecorationPlaceCommand(2);
    EXPECT_EQ(log.Count("You cant place decoration which you dont have!", false), 1);
    CampTrailerDecorationBuyCommand(2);
    EXPECT_TRUE(log.ErrorMentions("Cannot buy trailer decoration! Not enough materials to buy it! 2"));
    Give(COINS, 50);
    CampTrailerDecorationBuyCommand(2);
    // No coins are left, yet the refusal names ownership. Decorations test ownership before the
    // price, the reverse of spirit slots below.
    CampTrailerDecorationBuyCommand(2);
    EXPECT_EQ(log.Count("You cant buy decoration which you already have!", false), 1);
    EXPECT_EQ(Amount(COINS), 0.0);
    CampTrailerDecorationPlaceCommand(2);
    EXPECT_EQ(Camp().GetTrailer(1)->GetDecorationIdOnSlot(Definition::Camp::CampTrailerDecorationType::BODY), 2);
}

// ---------------------------------------------------------------------------------------
// Spirits, slots, chests

TEST_F(CampCommandsTest, SpiritSlotPriceIsTestedBeforeOwnership) {
    sessions.CampSession->InventorySpiritSlots = {2};
    Start();
    // Slot 2 is already owned, but without coins the player gets the price warning instead.
    CampSpiritSlotBuyCommand(2);
    EXPECT_EQ(ui.Warnings.size(), 1u) << "the price test comes first";
    Give(COINS, 500);
    CampSpiritSlotBuyCommand(2);
    EXPECT_EQ(log.Count("You already have spirit slot 2", false), 1);
    EXPECT_EQ(Amount(COINS), 500.0);
}

TEST_F(CampCommandsTest, SummoningAndPlacingASpirit) {
    Start();
    Give(COINS, 200);
    CampSummonCardBuyCommand(1, {{COINS, 200}});
    // The price comes from the caller. The first purchase used up all 200 coins, so this one fails
    // and leaves both the inventory and the summon counter at one spirit.
    CampSummonCardBuyCommand(1, {{COINS, 200}});
    EXPECT_TRUE(log.ErrorMentions("Cannot buy spirit! Not enough materials to buy it! 1"));
    EXPECT_EQ(Camp().InventorySpirits, std::vector<std::int32_t>({1}));
    EXPECT_EQ(Player().StatisticsSummonSpiritCounter, 1);
    EXPECT_TRUE(Camp().CanPlaceSpiritIntoSlot());
    CampSpiritAddToSlotCommand(0, 1);
    EXPECT_FALSE(Camp().CanPlaceSpiritIntoSlot());
    EXPECT_EQ(Camp().GetEnergyCapacityMax(), 15);
    // Undoes the placement: spirit 1 returns to the inventory, and the energy limit falls from 15
    // back to 10, the 5 that the spirit had added.
    CampSpiritAddToSlotCommand(1, 0);
    EXPECT_EQ(Camp().InventorySpirits, std::vector<std::int32_t>({1}));
    EXPECT_EQ(Camp().GetEnergyCapacityMax(), 10);
}

TEST_F(CampCommandsTest, OpeningFoundAndRandomChests) {
    Start();
    Player().AddChest(11);
    Give(CHEST_MATERIAL, 2);
    Give(KEY, 1);
    // The last argument marks a random chest. It uses up the only key but leaves the list of found
    // chests alone.
    CampOpenChestCommand(CHEST_MATERIAL, 11, true);
    EXPECT_EQ(Player().GetChests(), std::vector<std::int32_t>({11})) << "a random chest is not in the found list";
    // Chest 11 is in the found list, so what stops this call is the missing key. The chest stays
    // in the list for the next try.
    CampOpenChestCommand(CHEST_MATERIAL, 11, false);
    EXPECT_TRUE(log.ErrorMentions("Cannot open chest! Not enough materials to unlock it! 401"));
    Give(KEY, 1);
    CampOpenChestCommand(CHEST_MATERIAL, 11, false);
    EXPECT_TRUE(Player().GetChests().empty());
    EXPECT_EQ(Player().StatisticsChestOpenedCounter, 2);
    EXPECT_EQ(Amount(COINS), 10.0);
    // The found list is empty by now, and the error gives that as the reason.
    CampOpenChestCommand(CHEST_MATERIAL, 11, false);
    EXPECT_TRUE(log.ErrorMentions("Cannot open chest! Chest it not in inventory! 401"));
}

}  // namespace CampCommandsTests
}  // namespace
