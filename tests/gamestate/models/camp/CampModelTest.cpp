/*
 * Checks the camp model's rules for energy, residents, trailer upgrades, unknown saved ids and
 * exports against a small fixed data set. A test that needs saved state edits `sessions` first,
 * because Start builds the models from it; later changes go through the model or a command. To
 * imitate a restart, a test puts an export back into `sessions` and calls Start again. The
 * expected numbers come from the shared data: base capacity 10, base regeneration 6 per hour, and
 * spirit 1 adding 5 and 12.
 */
#include <gtest/gtest.h>

#include "gamestate/commands/camp/CampCommands.h"
#include "tests/gamestate/models/camp/CampTestSupport.h"

namespace {
namespace CampModelTests {

using namespace CampTest;
using namespace Commands::Camp;

class CampModelTest : public GameStateFixture {};

TEST_F(CampModelTest, LoadStartsRegenerationNowAndOwnsFreeSlotsOnce) {
    SetNow(At(10));
    Start();
    EXPECT_EQ(Camp().EnergySpiritChargeTimestamp, At(10)) << "a record without a timestamp counts from load";
    EXPECT_EQ(Camp().InventorySpiritSlots, std::vector<std::int32_t>({1}));
    sessions.CampSession = Camp().Export();
    // The export already lists slot 1, so appending free slots without a check would give {1, 1}
    // here.
    Start();
    EXPECT_EQ(Camp().InventorySpiritSlots, std::vector<std::int32_t>({1})) << "loading twice lists it once";
}

TEST_F(CampModelTest, CapacityAndRegenerationFollowThePlacedSpirits) {
    Start();
    EXPECT_EQ(Camp().GetEnergyCapacityMax(), 10);
    EXPECT_EQ(Camp().GetSpiritsGeneratedEnergyRegenerationPerHour(), 6);
    int capacityEvents = 0;
    Camp().Events.OnEnergyCapacityMaxChanged.Add([&] { ++capacityEvents; });
    // One copy for each placement below. Capacity starts at 10; spirit 2 leaves it there, then the
    // two copies of spirit 1 lift it to 15 and 20, which makes two events.
    Camp().InventorySpirits = {2, 1, 1};
    CampSpiritAddToSlotCommand(0, 2);
    EXPECT_EQ(capacityEvents, 0) << "a spirit of capacity 0 changes nothing";
    CampSpiritAddToSlotCommand(0, 1);
    CampSpiritAddToSlotCommand(0, 1);
    EXPECT_EQ(Camp().GetEnergyCapacityMax(), 20) << "a spirit placed twice counts twice";
    EXPECT_EQ(capacityEvents, 2);
    EXPECT_DOUBLE_EQ(Camp().CalculateEnergyRegenerationGain(1800), (12 + 12 + 6) / 2.0);
}

TEST_F(CampModelTest, ANegativeMinimumRegenerationNeverGivesANegativeGain) {
    // No spirit is placed, so the hourly sum is -100 and an hour would drain 100 energy without
    // the floor at 0.
    Start({{"energy_min_regeneration", "-100"}});
    EXPECT_EQ(Camp().CalculateEnergyRegenerationGain(3600), 0.0);
}

TEST_F(CampModelTest, TimeToFullEnergyIsFiniteEvenWhenNothingRegenerates) {
    Start();
    Give(ENERGY, 4);
    // Energy 4 of 10 leaves 6 missing, and 6 per hour is 6/3600 per second, so the result is 3600
    // seconds.
    EXPECT_DOUBLE_EQ(Camp().GetTimeToFullEnergyRegeneration(), 6.0 / (6.0 / 3600.0));
    Start({{"energy_min_regeneration", "0"}});
    const double time = Camp().GetTimeToFullEnergyRegeneration();
    EXPECT_EQ(time, -1.0) << "no such moment; never an infinite or huge value";
    EXPECT_TRUE(log.ErrorMentions("energy does not regenerate"));
}

TEST_F(CampModelTest, NpcInCampOnlyForResidentsOfOccupiedTrailers) {
    // Each trailer misses one condition: the first lists a resident but has level 0, the second
    // has level 1 but no resident.
    sessions.CampSession->Trailers[0].NPCs = {2};
    sessions.CampSession->Trailers[1].Level = 1;
    sessions.CampSession->Trailers[1].InventoryNPCs = {3};
    Start();
    EXPECT_FALSE(Camp().IsNpcInCamp(2)) << "listed in a level-0 trailer";
    EXPECT_FALSE(Camp().IsNpcInCamp(3)) << "only given, not moved in";
}

struct UpgradeCase {
    const char* name;
    int level;
    double fame;
    // -1 asks about whichever level comes next; any other value has to be the current level plus
    // one.
    int ask;
    bool possible;
};

class Upgrade : public CampModelTest, public testing::WithParamInterface<UpgradeCase> {};

TEST_P(Upgrade, IsPossibleToUpgrade) {
    const auto& c = GetParam();
    sessions.CampSession->Trailers[0].Level = c.level;
    Start();
    Give(FAME, static_cast<int>(c.fame));
    EXPECT_EQ(Camp().GetTrailer(1)->IsPossibleToUpgrade(c.ask), c.possible);
}

// Level 3 asks for 80 fame, so 80 passes and 79 fails. It is also the last level, so 1000 fame
// does not help there. A level-0 trailer is refused although level 1 asks for 0 fame.
INSTANTIATE_TEST_SUITE_P(Table, Upgrade,
                         testing::Values(UpgradeCase{"EmptyTrailer", 0, 1000, -1, false},
                                         UpgradeCase{"AnyNext", 2, 80, -1, true},
                                         UpgradeCase{"ThatNext", 2, 80, 3, true},
                                         UpgradeCase{"OtherLevel", 2, 80, 4, false},
                                         UpgradeCase{"TooLittleFame", 2, 79, -1, false},
                                         UpgradeCase{"NoNextLevel", 3, 1000, -1, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(CampModelTest, ExportIsIndependentOfTheModel) {
    Start();
    auto record = Camp().Export();
    Camp().Level = 4;
    Camp().Trailers[0]->NPCs.push_back(9);
    Camp().Museum->ArtifactSlots.emplace_back(1);
    EXPECT_EQ(record->Level, 1);
    EXPECT_TRUE(record->Trailers[0].NPCs.empty());
    EXPECT_TRUE(record->Museum.ArtifactSlots.empty());
}

TEST_F(CampModelTest, DebugTimeShiftMovesChargesNotEnergyAndStopsAtTheFirstDate) {
    sessions.CampSession->EnergySpiritChargeTimestamp = At(9);
    // Five seconds after the first date, so going back 3600 seconds would need a negative tick
    // count.
    sessions.CampSession->Sign.ChargeTimestamp = DateTime(5 * kSecond, DateTimeKind::Utc);
    Start();
    // Time moves forward by setting charge starts back: 10:00 becomes 9:00. The energy timestamp
    // already stands at 9:00 and would read 8:00 if it were shifted too.
    Camp().MoveTimeForward(3600);
    EXPECT_EQ(Camp().Museum->ChargeTimestamp, At(9));
    EXPECT_EQ(Camp().Trailers[1]->ChargeTimestamp, At(9));
    EXPECT_EQ(Camp().EnergySpiritChargeTimestamp, At(9)) << "not moved";
    EXPECT_EQ(Camp().Sign->ChargeTimestamp, DateTime::MinValue()) << "clamped, not wrapped below year 1";
    EXPECT_TRUE(log.ErrorMentions("charge timestamps clamped"));
}

// ---------------------------------------------------------------------------------------
// What a save holds that the game data does not know, and what survives a restart.

TEST_F(CampModelTest, SavedIdsWithoutGameDataAreLoggedAndLeftOut) {
    auto& camp = *sessions.CampSession;
    CampTrailerSession unknown;
    unknown.Id = 99;
    camp.Trailers.push_back(unknown);
    camp.Trailers.push_back(camp.Trailers[0]);  // the same trailer twice
    camp.Trailers[1].Level = -3;
    camp.Spirits = {1, 42};
    camp.InventorySpirits = {43, 2};
    camp.InventorySpiritSlots = {2, 44};
    camp.InventoryDecorations = {1, 45};
    camp.Museum.ArtifactSlots = {{1, 1}, {2, 46}, {3, -1}};
    camp.Museum.InventoryArtifacts = {47, 2, 2};
    Start();
    ASSERT_EQ(Camp().Trailers.size(), 2u);
    EXPECT_EQ(Camp().Trailers[1]->Level, 0) << "a negative level reads as empty";
    EXPECT_EQ(Camp().Spirits, std::vector<std::int32_t>({1}));
    EXPECT_EQ(Camp().InventorySpirits, std::vector<std::int32_t>({2}));
    EXPECT_EQ(Camp().InventorySpiritSlots, std::vector<std::int32_t>({2, 1}));
    EXPECT_EQ(Camp().InventoryDecorations, std::vector<std::int32_t>({1}));
    ASSERT_EQ(Camp().Museum->ArtifactSlots.size(), 3u);
    EXPECT_EQ(Camp().Museum->ArtifactSlots[0].ArtifactDefId, 1);
    // An unknown artifact empties its pedestal but keeps the slot, so the other pedestals hold
    // their positions.
    EXPECT_EQ(Camp().Museum->ArtifactSlots[1].ArtifactDefId, 0);
    EXPECT_EQ(Camp().Museum->ArtifactSlots[2].ArtifactDefId, 0);
    EXPECT_EQ(Camp().Museum->InventoryArtifacts, std::vector<std::int32_t>({2}));
    for (const char* part : {"trailer 99", "trailer 1 is listed twice", "level -3", "spirit 42", "spirit 43",
                             "spirit slot 44", "decoration 45", "museum artifact 46", "museum artifact -1",
                             "museum artifact 47"})
        EXPECT_TRUE(log.ErrorMentions(part)) << part;
    EXPECT_EQ(Camp().GetEnergyCapacityMax(), 15) << "the unknown spirit did not stop the load";
}

TEST_F(CampModelTest, AssembledArtifactsOffThePedestalSurviveARestart) {
    Start();
    Give(PART, 3);  // the player's rule assembles artifact 1 from its parts
    ASSERT_EQ(Camp().Museum->InventoryArtifacts, std::vector<std::int32_t>({1}));
    EXPECT_EQ(Amount(PART), 0.0);
    // Both exports are taken before Start replaces the models: the camp record carries the
    // artifact, the player record the spent parts.
    sessions.CampSession = Camp().Export();
    sessions.PlayerSession = Player().Export();
    Start();
    EXPECT_TRUE(Camp().Museum->HasArtifact(1)) << "its parts stay spent, so the artifact must stay owned";
}

}  // namespace CampModelTests
}  // namespace
