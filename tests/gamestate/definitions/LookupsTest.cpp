/*
 * Checks what callers get back from loaded definitions: strict lookups that throw, tolerant ones
 * that give null or a fallback, searches, level rules, random draws and small calculations on
 * records. Most tests read one set of definitions, loaded once from full.xml and shared by the
 * suite, so they must leave it unchanged. Rules that need particular keys or gaps build their own
 * little document with LoadBody. Draws depend on the engine's global random generator, which is
 * seeded just before they are counted.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "engine/Random.h"
#include "gamestate/definitions/DefinitionErrors.h"
#include "tests/gamestate/definitions/DefinitionsTestSupport.h"

using Definition::DefinitionNotFoundError;
using Definition::MaterialPair;
using namespace DefinitionsTest;
namespace Camp = Definition::Camp;

namespace {

class DefinitionLookups : public ::testing::Test {
protected:
    // Loads the fixture once for the suite. release() gives the object to the raw static pointer,
    // so TearDownTestSuite has to delete it.
    static void SetUpTestSuite() { defs = Load(ReadFixture("full.xml")).release(); }
    static void TearDownTestSuite() {
        delete defs;
        defs = nullptr;
    }
    static Definition::Definitions* defs;
};
Definition::Definitions* DefinitionLookups::defs = nullptr;

// Writes one element per key with the same remaining attributes, so a test can choose how many
// records there are and which keys are left out.
std::string records(const char* element, const char* keyName, std::initializer_list<int> keys, const char* rest) {
    std::string out;
    for (int key : keys)
        out += "<" + std::string(element) + " " + keyName + "=\"" + std::to_string(key) + "\" " + rest + "/>";
    return out;
}

}  // namespace

TEST_F(DefinitionLookups, TheFixtureFillsEveryTable) {
    auto sizes = defs->TableSizes();
    // The size is asserted first because the check of sizes[1] below needs at least two entries.
    ASSERT_EQ(sizes.size(), 33u);
    for (const auto& [tag, count] : sizes) EXPECT_GT(count, 0u) << tag;
    EXPECT_EQ(sizes[1].first, "config_spooky");
}

TEST_F(DefinitionLookups, FieldsOfEveryKind) {
    const auto& location = defs->GetLocationDefinition(1);
    EXPECT_EQ(location.Levels, (std::vector<std::string>{"fx_a1", "fx_a2"}));
    EXPECT_EQ(location.FinishRewards, (std::vector<MaterialPair>{{2, 5}, {100, 50}}));
    // Halves round to the even neighbour: 99.5 goes up to 100 and 100.5 goes down to 100, so two
    // different texts give one value.
    EXPECT_EQ(defs->GetPlayerLevelDefinitionByLevel(1).XpReq, 100);  // "99.5"
    EXPECT_EQ(defs->GetPlayerLevelDefinitionByLevel(2).XpReq, 100);  // "100.5"
    EXPECT_FLOAT_EQ(defs->GetNPCDefinitionById(2).SpeedWalk, 2.0f);  // "0,2": ',' groups digits
    EXPECT_FLOAT_EQ(defs->GetNPCDefinitionById(2).SpeedClimb, 0.15f);
    EXPECT_EQ(defs->GetMaterialDefinition(77).Category, static_cast<Definition::MaterialCategoryEnum>(99));
    EXPECT_EQ(defs->GetLocalizationText(1), "Hello & welcome");
    EXPECT_EQ(defs->GetDailyPuzzleChallangeDefinition(1)->CondQuestId, 0);
    EXPECT_EQ(defs->GetCampArtifactDefinition(1).PartMaterial, MaterialPair(0, 0));
    EXPECT_TRUE(defs->GetSpiritSlotDefinition(1)->Prices.empty());
    EXPECT_EQ(defs->GetCampTrailerDecorationDefinition(2)->CostType, Camp::CampTrailerCostType::GEM);
    EXPECT_EQ(defs->GetQuestStepDefinition(1).SpawnMansionNpcId, (std::vector<int>{2, 3}));
    EXPECT_FALSE(defs->GetQuestlineDefinition(20).IsSideQuestline());
    EXPECT_TRUE(defs->GetQuestlineDefinition(21).IsSideQuestline());
    EXPECT_FALSE(defs->GetQuestlineDefinition(22).IsSideQuestline());
    // The colour's alpha byte of 128 is scaled to the range 0 to 1 by dividing by 255.
    EXPECT_FLOAT_EQ(defs->GetQuestlineDefinition(21).MapSpriteColor.a, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(defs->GetQuestlineDefinition(22).MapSpriteColor.g, 0.0f);  // "abc" is magenta
    EXPECT_EQ(defs->GetQuestlineDefinition(20).TitleText, "Ours");  // the other theme's 20 was dropped
    const auto& offer = defs->GetOfferDefinition(1);
    EXPECT_TRUE(offer.IsRepeatable());
    EXPECT_TRUE(offer.IsCustomSprite());
    EXPECT_FALSE(offer.IsBackgroundSprite());
    EXPECT_EQ(offer.Price, (std::vector<MaterialPair>{{8, 0}}));
    EXPECT_FALSE(defs->GetOfferDefinition(2).IsRepeatable());
    EXPECT_TRUE(defs->GetOfferDefinition(2).IsBackgroundSprite());
    EXPECT_TRUE(defs->ReclaimCodeTable().Get(1).UseOnce);
    EXPECT_FALSE(defs->ReclaimCodeTable().Get(2).UseOnce);  // "true" is not "1"
    // The tolerant integer reader gives -1 for text that is not a number, whereas spaces around a
    // number do no harm.
    EXPECT_EQ(defs->GetConfigDefinition("bad_number").GetIntValue(), -1);
    EXPECT_EQ(defs->GetConfigDefinition("padded_number").GetIntValue(), 42);
    EXPECT_EQ(defs->GetThemeConfigDefinition("first_level").Value, "fx_a1");
    EXPECT_FALSE(defs->ThemeConfigTable().Find("not_this_theme"));
}

TEST_F(DefinitionLookups, StrictLookupsNameTableAndKey) {
    // Written as try and catch, not EXPECT_THROW, so that the table and key inside the exception
    // can be compared.
    try {
        defs->GetQuestDefinition(999);
        FAIL() << "found";
    } catch (const DefinitionNotFoundError& e) {
        EXPECT_EQ(e.Table, "quest");
        EXPECT_EQ(e.Key, "999");
    }
    // Only the capital E sets this key apart from energy_on_startup.
    EXPECT_THROW(defs->GetConfigDefinition("Energy_on_startup"), DefinitionNotFoundError);
    EXPECT_THROW(defs->GetThemeConfigDefinition("ironsource_app_key"), DefinitionNotFoundError);
    EXPECT_THROW(defs->GetMaterialDefinition(2), DefinitionNotFoundError);
    EXPECT_THROW(defs->GetChapter(9), DefinitionNotFoundError);
    EXPECT_THROW(defs->GetLoadingText(3), DefinitionNotFoundError);
    // Compares addresses: the two getters must return the same stored record, not equal copies.
    EXPECT_EQ(&defs->GetChapter(2), &defs->GetQuestlineChapterDefinition(2));
}

TEST_F(DefinitionLookups, TolerantLookupsAndFallbacks) {
    // These lookups answer an unknown key with null, so their callers have to test the pointer.
    EXPECT_EQ(defs->GetLootAreaDefinition(99), nullptr);
    EXPECT_EQ(defs->GetTileEnergyDefinition(2), nullptr);
    EXPECT_EQ(defs->GetTileEnergyDefinition(1)->Energy, 4);
    EXPECT_EQ(defs->GetCampTrailerDefinition(7), nullptr);
    EXPECT_EQ(defs->GetCampTrailerLevelDefinition(2), nullptr);
    EXPECT_EQ(defs->GetSpiritSlotDefinition(5), nullptr);
    // An unknown NPC falls back to record 1, so the returned Id can differ from the one asked for.
    EXPECT_EQ(defs->GetNPCDefinitionById(999).Id, 1);
    // A missing text comes back as its number between exclamation marks, which keeps the gap
    // visible on screen without throwing.
    EXPECT_EQ(defs->GetLocalizationText(42), "!!!42!!!");
    EXPECT_EQ(defs->GetLocalizationText(-3), "!!!-3!!!");
    EXPECT_EQ(defs->GetCampSpiritSummoningCardsDefinition().ChapterId, 1);
    EXPECT_EQ(defs->GetLatestChapter().Id, 3);
    EXPECT_EQ(defs->GetLoadingTextCount(), 2);

    // Without record 1 the NPC fallback has nothing to give and throws. The chapter and card
    // tables are absent as well, so their getters throw instead of returning an empty record.
    auto noNpcOne = LoadBody(R"(<npc><n id="2" sprite_id="" speed_walk="1" speed_climb="1"/></npc>)");
    EXPECT_THROW(noNpcOne->GetNPCDefinitionById(5), DefinitionNotFoundError);
    EXPECT_THROW(noNpcOne->GetLatestChapter(), DefinitionNotFoundError);
    EXPECT_THROW(noNpcOne->GetCampSpiritSummoningCardsDefinition(), DefinitionNotFoundError);
}

TEST(DefinitionLevelRules, PlayerLevelsCountRecords) {
    auto defs = LoadBody("<player_level>" +
                         records("p", "level", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, R"(xp_req="1" rewards_id="" rewards_amount="")") +
                         "</player_level>");
    struct Case {
        double level;
        int key;
    } cases[] = {{3, 3}, {3.9, 3}, {9.99, 9}, {10, 9}, {25, 9}, {1e300, 9}};
    for (const auto& c : cases) EXPECT_EQ(defs->GetPlayerLevelDefinitionByLevel(c.level).Level, c.key) << c.level;
    // The limit works only upwards: a level below the first key is not raised to 1 but fails.
    EXPECT_THROW(defs->GetPlayerLevelDefinitionByLevel(0), DefinitionNotFoundError);
    EXPECT_THROW(defs->GetPlayerLevelDefinitionByLevel(-1e300), DefinitionNotFoundError);

    // Keys 1, 2 and 5: three records, so level 3 and above give record 2, and record 5 is never reached.
    auto gappy = LoadBody("<player_level>" + records("p", "level", {1, 2, 5}, R"(xp_req="1" rewards_id="" rewards_amount="")") +
                          "</player_level>");
    // The limit follows the number of records, not the largest key: three records give at most 3 -
    // 1 = 2.
    EXPECT_EQ(gappy->GetPlayerLevelDefinitionByLevel(3).Level, 2);
    EXPECT_EQ(gappy->GetPlayerLevelDefinitionByLevel(7).Level, 2);
}

TEST(DefinitionLevelRules, CampMuseumAndSignEndBeforeTheRecordCount) {
    const char* campRest = R"(camp_xp_req="1" rewards_id="" rewards_amount="")";
    const char* museumRest = R"(prices_id="" prices_amount="" rewards_id="" rewards_amount="" quest_finish_req="0" artifact_slots="1" model="" charge_count_max="1" charge_time="1" charge_rewards_id="" charge_rewards_amount="")";
    const char* signRest = R"(prices_id="" prices_amount="" rewards_id="" rewards_amount="" charge_count_max="1" charge_time="1" charge_rewards_id="" charge_rewards_amount="")";
    auto defs = LoadBody("<camp_level>" + records("c", "level", {1, 2, 3, 4, 5}, campRest) + "</camp_level>" +
                         "<camp_museum>" + records("m", "level", {1, 2, 3}, museumRest) + "</camp_museum>" +
                         "<camp_sign>" + records("s", "level", {1, 2, 3}, signRest) + "</camp_sign>");
    // Camp levels also cut fractions, but from the record count on they give null where player
    // levels repeat the last reachable one. With five records, 4.5 gives 4 and 5 gives null.
    EXPECT_EQ(defs->GetCampLevelDefinitionByLevel(4.5)->Level, 4);
    EXPECT_EQ(defs->GetCampLevelDefinitionByLevel(5), nullptr);
    EXPECT_EQ(defs->GetCampLevelDefinitionByLevel(50), nullptr);
    // Three records make 2 the highest level that is found; asking for 3 gives null although
    // record 3 exists.
    EXPECT_EQ(defs->GetCampMuseumDefinitionByLevel(2)->Level, 2);
    EXPECT_EQ(defs->GetCampMuseumDefinitionByLevel(3), nullptr);
    EXPECT_EQ(defs->GetCampSignDefinitionByLevel(1)->Level, 1);
    EXPECT_EQ(defs->GetCampSignDefinitionByLevel(3), nullptr);
    // Too low a level throws while too high a level gives null, so callers meet two different
    // answers at the two ends.
    EXPECT_THROW(defs->GetCampMuseumDefinitionByLevel(0), DefinitionNotFoundError);
    // The plain list is not cut short: it includes the record that the lookup by level never
    // returns.
    EXPECT_EQ(defs->GetCampMuseumDefinitions().size(), 3u);
}

TEST_F(DefinitionLookups, SearchesTakeTheFirstMatchInTableOrder) {
    EXPECT_EQ(defs->GetLocationDefinitionByLevelName("fx_a2")->Id, 1);
    EXPECT_EQ(defs->GetLocationDefinitionByLevelName("fx_c1")->Id, 3);
    // Level names are compared with their case, and an empty name finds nothing.
    EXPECT_EQ(defs->GetLocationDefinitionByLevelName("FX_A1"), nullptr);
    EXPECT_EQ(defs->GetLocationDefinitionByLevelName(""), nullptr);
    EXPECT_EQ(defs->GetQuestlineByQuestIdDefinition(11)->Id, 20);
    // Searches that find nothing return null, unlike the strict lookups by id.
    EXPECT_EQ(defs->GetQuestlineByQuestIdDefinition(12), nullptr);
    EXPECT_EQ(defs->GetQuestDefinitionByLocationId(3)->Id, 11);
    EXPECT_EQ(defs->GetPuzzleChallnageDefinitionByLocationId(3)->Id, 2);
    EXPECT_EQ(defs->GetPuzzleChallnageDefinitionByLocationId(2), nullptr);
    EXPECT_EQ(defs->GetFirstDefinitionInChapter(2)->Id, 21);
    EXPECT_EQ(defs->GetFirstDefinitionInChapter(3), nullptr);
}

TEST_F(DefinitionLookups, FirstLockedChapterByFame) {
    // Chapters need 0, 100 and 250 fame, in that order.
    EXPECT_EQ(defs->GetFistLockedChapterDefinitionByFame(0)->Id, 2);
    // A chapter is unlocked once fame reaches its need: 99.9 leaves chapter 2 locked, while
    // exactly 100 opens it and makes chapter 3 the first locked one.
    EXPECT_EQ(defs->GetFistLockedChapterDefinitionByFame(99.9)->Id, 2);
    EXPECT_EQ(defs->GetFistLockedChapterDefinitionByFame(100)->Id, 3);
    // With 250 the last chapter is open too, so no locked one is left and the result is null.
    EXPECT_EQ(defs->GetFistLockedChapterDefinitionByFame(250), nullptr);
    EXPECT_EQ(defs->GetFistLockedChapterDefinitionByFame(1e9), nullptr);
}

TEST_F(DefinitionLookups, ReclaimCodesMatchExactly) {
    EXPECT_EQ(defs->GetReclaimCodeDefinition(""), nullptr);  // although record 2 has an empty code
    EXPECT_EQ(defs->GetReclaimCodeDefinition("Welcome")->Id, 1);
    // No trimming and no change of case takes place, so a caller that wants to forgive typing has
    // to prepare the code first.
    EXPECT_EQ(defs->GetReclaimCodeDefinition("welcome"), nullptr);
    EXPECT_EQ(defs->GetReclaimCodeDefinition("Welcome "), nullptr);
    EXPECT_EQ(defs->GetReclaimCodeDefinition("Welcome")->GetPrefName(), "reclaim__Welcome");
    // The list still has the record with the empty code, as the bare prefix, although a lookup
    // with an empty code never returns it.
    EXPECT_EQ(defs->GetReclaimCodeAllPrefNames(),
              (std::vector<std::string>{"reclaim__Welcome", "reclaim__", "reclaim__RESET"}));
}

TEST_F(DefinitionLookups, TrailerLevelSearchLogsUnlessAskedNotTo) {
    LogCapture log;
    EXPECT_EQ(defs->GetCampTrailerDefinitionByLevel(6)->FameReq, 90);
    EXPECT_EQ(defs->GetCampTrailerDefinitionByLevel(2), nullptr);
    EXPECT_EQ(defs->GetCampTrailerDefinitionByLevel(2.5, true), nullptr);
    EXPECT_EQ(defs->GetCampTrailerDefinitionByLevel(6.5), nullptr);
    // Four searches leave two lines: the first finds its record and the third passes true to stay
    // quiet.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].text, "There is no room definition for level:2!");
    EXPECT_EQ(log.lines[0].type, Engine::LogType::Info);
    // The level is used and printed with its fraction, so 6.5 is not found even though 6 is. A
    // whole number is printed without decimals.
    EXPECT_EQ(log.lines[1].text, "There is no room definition for level:6.5!");
}

TEST_F(DefinitionLookups, ChestsByMaterial) {
    LogCapture log;
    EXPECT_EQ(defs->GetFirstChestDefinition(600)->Id, 1);
    EXPECT_EQ(defs->GetFirstChestDefinition(602), nullptr);
    EXPECT_EQ(defs->GetRandomChestDefinition(602), nullptr);
    // The first and the random search log one line each for the same missing material.
    EXPECT_EQ(log.Count("No chest with materialId: 602 found in definitions!"), 2);
    EXPECT_EQ(log.lines.back().type, Engine::LogType::Error);

    // Material 600 has three chests: each drawn about a third of the time.
    Engine::Random::Seed(7);
    std::map<int, int> draws;
    const int total = 3000;
    for (int i = 0; i < total; ++i) ++draws[defs->GetRandomChestDefinition(600)->Id];
    // The map holds only chests that were drawn, so the loop below could not notice a missing one;
    // this count does.
    ASSERT_EQ(draws.size(), 3u);
    // Each chest should come up about 1000 times in 3000 draws, and the tolerance of 3000 / 15 =
    // 200 accepts 800 to 1200.
    for (const auto& [id, count] : draws) EXPECT_NEAR(count, total / 3, total / 15) << "chest " << id;
    EXPECT_EQ(defs->GetRandomChestDefinition(601)->Id, 4);
}

TEST_F(DefinitionLookups, ChestsHiddenInLoot) {
    // A material that is itself a chest gives its own id, and one without a chest gives 0. An id
    // with no material record throws.
    EXPECT_EQ(defs->GetCampChestMaterialIdInLootMaterial(600), 600);
    EXPECT_EQ(defs->GetCampChestMaterialIdInLootMaterial(200), 0);
    EXPECT_THROW(defs->GetCampChestMaterialIdInLootMaterial(4242), DefinitionNotFoundError);
    struct Case {
        int lootArea;
        int chest;
    } cases[] = {{1, 600}, {2, 0}, {3, 0}, {4, 0}, {0, 0}, {-1, 0}, {99, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(defs->GetCampChestMaterialIdInLootArea(c.lootArea), c.chest) << c.lootArea;
        // The yes or no answer must agree with the id lookup: true exactly when the id is above 0.
        EXPECT_EQ(defs->IsCampChestInLootArea(c.lootArea), c.chest > 0) << c.lootArea;
    }
    // One chest among the pairs is enough, and it need not come first.
    EXPECT_TRUE(defs->IsCampChestInLootMaterials({{200, 1}, {601, 5}}));
    EXPECT_FALSE(defs->IsCampChestInLootMaterials({{200, 1}}));
    EXPECT_FALSE(defs->IsCampChestInLootMaterials({}));
}

TEST(DefinitionsStatic, ChargeEnergyOutputIsTheFirstEnergyPair) {
    // Energy is material 3. Its first pair counts alone, giving 7 and not the sum 16; without such
    // a pair the result is 0.
    EXPECT_DOUBLE_EQ(Definition::Definitions::GetChargeEnergyOutput({{100, 5}, {3, 7}, {3, 9}}), 7.0);
    EXPECT_DOUBLE_EQ(Definition::Definitions::GetChargeEnergyOutput({{100, 5}}), 0.0);
    EXPECT_DOUBLE_EQ(Definition::Definitions::GetChargeEnergyOutput({}), 0.0);
}

TEST_F(DefinitionLookups, ListsAreFreshAndInTableOrder) {
    auto materials = defs->GetMaterialDefinitions();
    ASSERT_EQ(materials.size(), 7u);
    EXPECT_EQ(materials.front()->Id, 1);
    EXPECT_EQ(materials.back()->Id, 77);
    // Empties only the caller's vector; the next call builds a full one again. The pointers in it,
    // though, lead to the stored records and stay valid only as long as the definitions do.
    materials.clear();
    EXPECT_EQ(defs->GetMaterialDefinitions().size(), 7u);
    EXPECT_EQ(defs->GetMaterialDefinitions().front(), &defs->GetMaterialDefinition(1));  // the stored records

    auto bodies = defs->GetCampTrailerDecorationDefinitionsByCategory(1, Camp::CampTrailerDecorationType::BODY);
    // The size is asserted first, since indexing a shorter vector would be undefined behaviour.
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0]->Id, 1);
    EXPECT_EQ(bodies[1]->Id, 3);
    // No match gives an empty list, so callers can loop over it without a check.
    EXPECT_TRUE(defs->GetCampTrailerDecorationDefinitionsByCategory(2, Camp::CampTrailerDecorationType::ROOF).empty());

    auto starter = defs->GetOfferRewardsByType("starter");
    ASSERT_EQ(starter.size(), 2u);
    EXPECT_EQ(starter[1]->Id, 3);
    EXPECT_TRUE(defs->GetOfferRewardsByType("Starter").empty());
    EXPECT_EQ(defs->GetQuestlineDefinitions().size(), 3u);
    EXPECT_EQ(defs->GetOfferDefinitions().size(), 2u);
    EXPECT_EQ(defs->GetSpiritSlotDefinitions().size(), 2u);
    EXPECT_EQ(defs->GetCampArtifactDefinitions().size(), 1u);
}

TEST_F(DefinitionLookups, LocationQuestions) {
    const auto& location = defs->GetLocationDefinition(1);
    EXPECT_EQ(location.GetFirstLevelName(), "fx_a1");
    EXPECT_TRUE(location.IsLevelInLocation("fx_a2"));
    EXPECT_FALSE(location.IsLevelInLocation("fx_c1"));
    // Ranks count from 1 to 3, so 0 and 4 both throw instead of being moved to the nearest rank.
    EXPECT_EQ(location.GetKeyRewardOnLevelRank(1), 0);
    EXPECT_EQ(location.GetKeyRewardOnLevelRank(3), 2);
    EXPECT_THROW(location.GetKeyRewardOnLevelRank(0), std::out_of_range);
    EXPECT_THROW(location.GetKeyRewardOnLevelRank(4), std::out_of_range);
    EXPECT_EQ(location.GetTotalTilesInAllLevels(), 30);
    EXPECT_EQ(location.GetTotalPermanentTilesInAllLevels(), 3);
    // The sum over levels counts a level without an entry as 0: 3 for the first and nothing for
    // the second.
    EXPECT_EQ(location.GetTotalChestsInAllLevels(), 3);
    EXPECT_EQ(location.GetTotalChestsInLevel("fx_a1"), 3);
    EXPECT_EQ(location.GetTotalChestsInLevel("fx_a2"), 0);  // the chest counts end before it

    const auto& empty = defs->GetLocationDefinition(2);
    EXPECT_TRUE(empty.Levels.empty());
    // A location may have no levels at all, so asking for its first one throws and callers need to
    // know that there is one.
    EXPECT_THROW(empty.GetFirstLevelName(), std::out_of_range);

    // Two levels share a single tile count of 5, which belongs to "a" and leaves "b" without one.
    auto shortCounts = LoadBody(
        R"(<locations><l id="1" levels="a;b" tiles_total_count="5" tiles_permanent_total_count="" chests_total_count="" keys_reward_count="" loca_name="" location_sprite="" loots_id="" loots_amount="" finish_rewards_id="" finish_rewards_amount="" description_text=""/></locations>)");
    LogCapture log;
    EXPECT_EQ(location.GetTotalTilesInLevel("fx_a2"), 20);
    // A level outside the location gives 0 in silence. A level that belongs to it but has no count
    // also gives 0, but logs an error, as the check on "b" shows.
    EXPECT_EQ(location.GetTotalTilesInLevel("elsewhere"), 0);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(shortCounts->GetLocationDefinition(1).GetTotalTilesInLevel("b"), 0);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].text, "You dont have set TilesTotalCount to this level in LocationDefinition!");
    EXPECT_EQ(log.lines[0].type, Engine::LogType::Error);
}

TEST_F(DefinitionLookups, SummoningCards) {
    const auto& cards = defs->GetCampSpiritSummoningCardsDefinition();
    // Capacities 3, 8 and 5.
    EXPECT_EQ(cards.GetCapacityRange(Camp::SpiritType::BASIC), "3 - 8");
    // The range runs from the smallest to the largest capacity open to the type. BASIC spans 3 to
    // 8 although the last card has 5; EPIC has a single card, so both ends are 8.
    EXPECT_EQ(cards.GetCapacityRange(Camp::SpiritType::EPIC), "8 - 8");
    // A known type without cards gives an empty text, while a value outside the known types
    // throws.
    EXPECT_EQ(cards.GetCapacityRange(Camp::SpiritType::GEM), "");
    EXPECT_THROW(cards.GetCapacityRange(static_cast<Camp::SpiritType>(4)), std::invalid_argument);

    Engine::Random::Seed(3);
    std::map<int, int> seen;
    for (int i = 0; i < 300; ++i) ++seen[cards.GetRandomSpirit(Camp::SpiritType::BASIC)];
    // BASIC can draw any of the three cards, and 300 draws are plenty for each to turn up.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(cards.GetRandomSpirit(Camp::SpiritType::EPIC), 2);
    // The random draw answers the value 0 with spirit 0, but throws for GEM, whose list of cards
    // is empty. The range text above treats that empty list as harmless.
    EXPECT_EQ(cards.GetRandomSpirit(static_cast<Camp::SpiritType>(0)), 0);
    EXPECT_THROW(cards.GetRandomSpirit(Camp::SpiritType::GEM), std::out_of_range);
}
