/*
 * Drives a PlayerModel against a recording fake and checks the inventory rule, loot, questions,
 * seen records, timers and the save round trip. A test fills the session record, calls Start to
 * build the model from it, then acts on the model. Event listeners and the fake's methods write to
 * one journal, so an expected journal fixes the order of model events and neighbour calls
 * together. Requirements and rewards behind the expected numbers come from the game data text in
 * MakeDefinitions, so a change there changes the results here.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frame/Constants.h"
#include "gamestate/models/player/PlayerModel.h"
#include "gamestate/records/SessionJson.h"
#include "tests/gamestate/models/player/PlayerTestSupport.h"

namespace {
namespace PlayerModelTests {

using namespace PlayerTest;
using Definition::MaterialPair;
using Model::Player::PlayerModel;
using Model::Quests::LocationSeenData;
using Model::Quests::PuzzleChallangeSeenData;
using Model::Quests::QuestSeenData;

using Inventory = std::vector<std::pair<int, float>>;

// Trims the six decimals of std::to_string so journal texts stay short: 50.000000 loses its zeros,
// then its point, and becomes 50, while 2.500000 becomes 2.5. The point stops the trimming, so 50
// keeps its own zero and nothing at all still prints as 0.
std::string Num(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

class PlayerModelTest : public testing::Test {
protected:
    std::shared_ptr<Definition::Definitions> defs = MakeDefinitions();
    FakeNeighbours neighbours;
    PlayerSession session;
    // Null until Start runs. It is declared after the definitions, neighbours and record handed to
    // its constructor, so it is destroyed before them.
    std::unique_ptr<PlayerModel> model;
    // An alias of the fake's journal, not a second list. This is what puts model events and
    // neighbour calls into one sequence.
    std::vector<std::string>& journal = neighbours.Journal;

    // Session fields that a test wants loaded have to be set before this call, because the model
    // is built from the record here. The inventory is appended to the record, but the level is
    // overwritten, so a level set on the session directly is lost. Listeners are added after
    // construction and hear only what is raised from then on.
    void Start(const Inventory& inventory = {}, int level = 1) {
        for (auto [id, amount] : inventory) session.InventoryMaterials.emplace_back(id, amount);
        session.Level = level;
        model = std::make_unique<PlayerModel>(session, *defs, neighbours);
        auto& e = model->Events;
        // The returned lambda holds its own copy of the text, because it runs long after this call
        // and its parameter are gone.
        auto note = [this](std::string text) { return [this, text] { journal.push_back(text); }; };
        e.OnXpChanged.Add(note("OnXpChanged"));
        e.OnFameChanged.Add(note("OnFameChanged"));
        e.OnMansionXpChanged.Add(note("OnMansionXpChanged"));
        e.OnPlayerLevelUp.Add(note("OnPlayerLevelUp"));
        e.OnHappenedEventsChanged.Add(note("OnHappenedEventsChanged"));
        e.OnStatisticsDigTileCounterChanged.Add(note("OnStatisticsDigTileCounterChanged"));
        // Despite its name, EnergyAdded carries the total after the change in the cases below: 8
        // plus 5 with overflow allowed reports 13.
        e.OnEnergyChanged.Add(
            [this](const Model::Player::EnergyChangedEvent& ev) { journal.push_back("OnEnergyChanged " + Num(ev.EnergyAdded)); });
        // Amount is the change asked for, not the change kept: an energy add of 5 that is cut to 2
        // by the capacity still reports 5.
        e.OnInventoryMaterialsChanged.Add([this](const Model::Player::InventoryMaterialsChangedEvent& ev) {
            journal.push_back("OnInventoryMaterialsChanged " + std::to_string(ev.MaterialId) + " " + Num(ev.Amount));
        });
    }

    // Keeps the model's list order, so a comparison also checks where a new entry was placed.
    Inventory CurrentInventory() const {
        Inventory out;
        for (const auto& item : model->GetMaterialsInventory()) out.emplace_back(item->Id, item->Amount);
        return out;
    }
};

// ---------------------------------------------------------------------------------------
// The inventory add rule: level-ups, capacity, categories and event order

struct AddCase {
    const char* name;
    Inventory start;
    int level;
    // Goes to the fake, which holds the camp level on the model's behalf.
    int campLevel;
    int materialId;
    float amount;
    // False holds back OnInventoryMaterialsChanged but not the event of the material itself:
    // XpWithoutChangeEvent still expects OnXpChanged.
    bool callOnChangeEvent;
    // False limits an energy gain to the fake's capacity of 10, so 8 plus 5 ends at 10 instead of
    // 13.
    bool canEnergyOverflow;
    Inventory inventory;
    int levelAfter;
    int campLevelAfter;
    // The complete sequence: an extra or missing entry fails the row just as a wrong order does.
    std::vector<std::string> journal;
    // In the order the popups open. With nested level-ups the higher level comes first, as in 4,
    // then 3.
    std::vector<std::string> popupLevels;
};

class InventoryAddRule : public PlayerModelTest, public testing::WithParamInterface<AddCase> {};

// In the artifact rows each removal of used parts is a full add with a negative amount and its own
// change event, and the event of the outer add comes last. Seven of PART_A pay for two sets of
// three, so artifact 1 is made twice and 1 part stays.
TEST_P(InventoryAddRule, ChangesInventoryLevelsAndRaisesEventsInOrder) {
    const AddCase& c = GetParam();
    // Has to be set before the add, since it decides whether camp experience is spent: 25 at camp
    // level 1 pays the 10 required and leaves 15, while at camp level 2 it just joins the 30
    // already there.
    neighbours.CampLevel = c.campLevel;
    Start(c.start, c.level);

    model->AddMaterialToInventory(c.materialId, c.amount, c.callOnChangeEvent, c.canEnergyOverflow);

    EXPECT_EQ(CurrentInventory(), c.inventory);
    EXPECT_EQ(model->Level, c.levelAfter);
    EXPECT_EQ(neighbours.CampLevel, c.campLevelAfter);
    EXPECT_EQ(journal, c.journal);
    std::vector<std::string> popupLevels;
    for (const auto& p : neighbours.Popups) {
        EXPECT_EQ(p.Title, "LEVEL UP");
        popupLevels.push_back(p.LevelText);
    }
    EXPECT_EQ(popupLevels, c.popupLevels);
}

// XpRewardCarriesOnToTheNextLevel in numbers: 40 meets level 2's requirement, the level becomes 3,
// and the rewarded 45 goes through the same rule. There it meets level 3's 30, the level becomes
// 4, 15 stays and 1 fame is paid. Only then does the outer pass pay its 20 energy and open its
// popup, so popup 4 comes before popup 3. Rewards are added without a change event, which leaves a
// single OnInventoryMaterialsChanged, for the 40 of the call.
INSTANTIATE_TEST_SUITE_P(
    Table, InventoryAddRule,
    testing::Values(
        AddCase{"XpBelowRequirement", {}, 1, 1, XP, 50, true, true, {{XP, 50}}, 1, 1,
                {"OnXpChanged", "OnInventoryMaterialsChanged 1 50"}, {}},
        // One level-up per add: the 50 left would reach level 2's 40, but waits for the next add.
        AddCase{"XpLevelsUpOnceAndKeepsTheRest", {}, 1, 1, XP, 150, true, true, {{XP, 50}, {COINS, 10}}, 2, 1,
                {"OnHappenedEventsChanged", "popup 2", "OnPlayerLevelUp", "OnXpChanged",
                 "OnInventoryMaterialsChanged 1 150"},
                {"2"}},
        // Level 2 pays 45 experience, which is itself added by the rule and reaches level 3's 30.
        AddCase{"XpRewardCarriesOnToTheNextLevel",
                {},
                2,
                1,
                XP,
                40,
                true,
                true,
                {{XP, 15}, {FAME, 1}, {ENERGY, 20}},
                4,
                1,
                {"OnHappenedEventsChanged", "OnFameChanged", "CheckToCreateNewQuestline", "popup 4", "OnPlayerLevelUp",
                 "OnXpChanged", "OnEnergyChanged 20", "popup 3", "OnPlayerLevelUp", "OnXpChanged",
                 "OnInventoryMaterialsChanged 1 40"},
                {"4", "3"}},
        AddCase{"XpWithoutChangeEvent", {{XP, 10}}, 1, 1, XP, 5, false, true, {{XP, 15}}, 1, 1, {"OnXpChanged"}, {}},
        AddCase{"EnergyAtCapacityIsUndoneAndReportsTheTotal", {{ENERGY, 10}}, 1, 1, ENERGY, 5, true, false,
                {{ENERGY, 10}}, 1, 1, {"OnEnergyChanged 10", "OnInventoryMaterialsChanged 3 5"}, {}},
        AddCase{"EnergyIsCutAtCapacity", {{ENERGY, 8}}, 1, 1, ENERGY, 5, true, false, {{ENERGY, 10}}, 1, 1,
                {"OnEnergyChanged 10", "OnInventoryMaterialsChanged 3 5"}, {}},
        AddCase{"EnergyMayOverflow", {{ENERGY, 8}}, 1, 1, ENERGY, 5, true, true, {{ENERGY, 13}}, 1, 1,
                {"OnEnergyChanged 13", "OnInventoryMaterialsChanged 3 5"}, {}},
        AddCase{"EnergyRemovalAboveCapacityIsNotUndone", {{ENERGY, 12}}, 1, 1, ENERGY, -2, true, false,
                {{ENERGY, 10}}, 1, 1, {"OnEnergyChanged 10", "OnInventoryMaterialsChanged 3 -2"}, {}},
        AddCase{"EnergyRemovedBelowZeroReportsNone", {{COINS, 1}, {ENERGY, 3}}, 1, 1, ENERGY, -5, true, true,
                {{COINS, 1}}, 1, 1, {"OnEnergyChanged 0", "OnInventoryMaterialsChanged 3 -5"}, {}},
        AddCase{"CampXpLevelsUpTheCampOnce", {}, 1, 1, CAMP_XP, 25, true, true, {{CAMP_XP, 15}, {COINS, 5}, {ENERGY, 30}},
                1, 2,
                {"camp level 2", "OnEnergyChanged 30", "OnCampLevelUp", "OnMansionXpChanged",
                 "OnInventoryMaterialsChanged 4 25"},
                {}},
        // Camp level 2 is the table's size: no definition, so camp experience only accumulates.
        AddCase{"CampXpBeyondTheTableOnlyAccumulates", {{CAMP_XP, 30}}, 1, 2, CAMP_XP, 25, true, true,
                {{CAMP_XP, 55}}, 1, 2, {"OnMansionXpChanged", "OnInventoryMaterialsChanged 4 25"}, {}},
        AddCase{"FameAsksForNewQuestlines", {}, 1, 1, FAME, 3, true, true, {{FAME, 3}}, 1, 1,
                {"OnFameChanged", "CheckToCreateNewQuestline", "OnInventoryMaterialsChanged 5 3"}, {}},
        AddCase{"PlainMaterial", {{GEM, 1}}, 1, 1, COINS, 7, true, true, {{GEM, 1}, {COINS, 7}}, 1, 1,
                {"OnInventoryMaterialsChanged 100 7"}, {}},
        AddCase{"RemovingAllRemovesTheEntry", {{COINS, 5}, {GEM, 1}}, 1, 1, COINS, -5, true, true, {{GEM, 1}}, 1, 1,
                {"OnInventoryMaterialsChanged 100 -5"}, {}},
        AddCase{"ZeroOfAnAbsentMaterialLeavesNoEntry", {}, 1, 1, XP, 0, true, true, {}, 1, 1,
                {"OnXpChanged", "OnInventoryMaterialsChanged 1 0"}, {}},
        // The removal of the parts runs the rule again, which assembles the second artifact first.
        AddCase{"PartsAssembleArtifactsInNestedPasses", {{PART_B, 2}}, 1, 1, PART_A, 3, true, true, {}, 1, 1,
                {"artifact 1", "artifact 2", "OnInventoryMaterialsChanged 302 -2", "OnInventoryMaterialsChanged 301 -3",
                 "OnInventoryMaterialsChanged 301 3"},
                {}},
        AddCase{"TwoSetsOfPartsAssembleTwice", {}, 1, 1, PART_A, 7, true, true, {{PART_A, 1}}, 1, 1,
                {"artifact 1", "artifact 1", "OnInventoryMaterialsChanged 301 -3", "OnInventoryMaterialsChanged 301 -3",
                 "OnInventoryMaterialsChanged 301 7"},
                {}}),
    [](const testing::TestParamInfo<AddCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerModelTest, LevelUpPopupListsTheRewardsAndTheNewLevel) {
    Start({}, 1);
    model->AddMaterialToInventory(XP, 100, true, true);
    // An ASSERT, because the next line reads element 0 and must not run on an empty list.
    ASSERT_EQ(neighbours.Popups.size(), 1u);
    EXPECT_EQ(neighbours.Popups[0].Rewards, (std::vector<MaterialPair>{{COINS, 10}}));
    EXPECT_TRUE(model->IsHappenedEvent(HappenedEventId::FIRST_LEVEL_UP));
    // An add that leaves experience below the requirement does not level up.
    model->AddMaterialToInventory(XP, 0, true, true);
    EXPECT_EQ(model->Level, 2);
    // The 100 above was used up exactly, so these 40 meet level 2's requirement. The 45 experience
    // paid for it covers level 3's 30, and one call ends at level 4.
    model->AddMaterialToInventory(XP, 40, true, true);
    EXPECT_EQ(model->Level, 4);
}

// The final false limits only energy that is added directly. The experience add pays level 2's
// reward of 20 energy on top of the full 10, and 30 remains although the capacity is 10.
TEST_F(PlayerModelTest, LevelRewardEnergyIgnoresTheCapacity) {
    neighbours.EnergyCapacity = 10;
    Start({{ENERGY, 10}}, 2);
    model->AddMaterialToInventory(XP, 40, true, false);
    EXPECT_EQ(model->GetEnergy(), 30.0);
}

TEST_F(PlayerModelTest, UnknownMaterialFailsAndLeavesNoEntry) {
    Start({{COINS, 5}});
    // Id 999 is in no material definition. The add has to take back whatever it had begun, so the
    // inventory afterwards is exactly the one loaded.
    EXPECT_ANY_THROW(model->AddMaterialToInventory(999, 3, true, true));
    EXPECT_EQ(CurrentInventory(), (Inventory{{COINS, 5}}));
    // A later category question still works.
    EXPECT_EQ(model->GetMaterialsInventoryByCategory(Definition::MaterialCategoryEnum::BASIC_CURRENCY).size(), 1u);
}

TEST_F(PlayerModelTest, ChangeEventGoesToTheListenersSetWhenTheAddBegan) {
    Start();
    int late = 0;
    // This listener runs in the middle of the experience add, before its
    // OnInventoryMaterialsChanged is raised. The listener it registers must still miss that event,
    // which shows that the add works with the listeners present at its start.
    model->Events.OnXpChanged.Add([&] {
        model->Events.OnInventoryMaterialsChanged.Add([&](const auto&) { ++late; });
    });
    model->AddMaterialToInventory(XP, 5, true, true);
    EXPECT_EQ(late, 0);
    // Coins do not raise OnXpChanged, so no second late listener is registered and the count is
    // exactly 1.
    model->AddMaterialToInventory(COINS, 5, true, true);
    EXPECT_EQ(late, 1);
}

TEST_F(PlayerModelTest, PairListsAddAndRemoveInOrderWithoutFiltering) {
    Start({{COINS, 10}, {GEM, 4}});
    model->AddMaterialsToInventory({{GEM, 2}, {COINS, 1}});
    // Removing a negative amount adds: GEM goes from 4 to 6 with the first list and to 7 here,
    // while COINS goes from 10 to 11 and then to 8. Each pair raises its own change event, in list
    // order.
    model->RemoveMaterialsFromInventory({{COINS, 3}, {GEM, -1}});
    EXPECT_EQ(CurrentInventory(), (Inventory{{COINS, 8}, {GEM, 7}}));
    EXPECT_EQ(journal, (std::vector<std::string>{"OnInventoryMaterialsChanged 2 2", "OnInventoryMaterialsChanged 100 1",
                                                 "OnInventoryMaterialsChanged 100 -3",
                                                 "OnInventoryMaterialsChanged 2 1"}));
}

// ---------------------------------------------------------------------------------------
// Level loot

struct LootCase {
    const char* name;
    int materialId;
    float amount;
    int expectedLoot;  // -1: nothing booked
};

class LevelLoot : public PlayerModelTest, public testing::WithParamInterface<LootCase> {};

// Only gains count as loot: removals, zero amounts and energy in either direction book nothing.
// Amounts are rounded to whole numbers with halves going to the even neighbour, so 2.5 books 2 and
// 3.5 books 4.
TEST_P(LevelLoot, GainsInsideALevelAreBookedInWholeMaterials) {
    const LootCase& c = GetParam();
    // Starting with 20 of each keeps the removals of 5 well above zero, so no row touches the
    // removal of an entry.
    Start({{COINS, 20}, {ENERGY, 20}});
    // Makes the fake accept bookings. It would then create an entry even for an amount of 0, so an
    // empty Loot means the model did not ask.
    neighbours.InLevel = true;
    model->AddMaterialToInventory(c.materialId, c.amount, true, true);
    if (c.expectedLoot < 0)
        EXPECT_TRUE(neighbours.Loot.empty());
    else
        EXPECT_EQ(neighbours.Loot, (std::map<std::int32_t, std::int32_t>{{c.materialId, c.expectedLoot}}));
}

INSTANTIATE_TEST_SUITE_P(Table, LevelLoot,
                         testing::Values(LootCase{"CoinsGained", COINS, 5, 5}, LootCase{"CoinsRemoved", COINS, -5, -1},
                                         LootCase{"EnergyGained", ENERGY, 5, -1},
                                         LootCase{"EnergyRemoved", ENERGY, -5, -1}, LootCase{"Zero", COINS, 0, -1},
                                         LootCase{"HalfRoundsDownToEven", GEM, 2.5f, 2},
                                         LootCase{"HalfRoundsUpToEven", GEM, 3.5f, 4}),
                         [](const testing::TestParamInfo<LootCase>& info) { return std::string(info.param.name); });

// InLevel keeps its default of false, so the fake answers that no level took the loot, and the add
// has to finish regardless.
TEST_F(PlayerModelTest, NothingIsBookedOutsideALevel) {
    Start();
    model->AddMaterialToInventory(COINS, 5, true, true);
    EXPECT_TRUE(neighbours.Loot.empty());
}

// ---------------------------------------------------------------------------------------
// Questions

TEST_F(PlayerModelTest, HasMaterialQuestions) {
    Start({{COINS, 5}});
    EXPECT_TRUE(model->HasPlayerMaterial(COINS, 5));
    EXPECT_FALSE(model->HasPlayerMaterial(COINS, 6));
    // An absent material counts as an amount of 0, which is enough when 0 is asked for.
    EXPECT_TRUE(model->HasPlayerMaterial(GEM, 0));
    // With false as the second argument the amount is ignored and only an inventory entry is
    // needed. That is why 50 coins pass with 5 in stock, while GEM fails below even for an amount
    // of 0.
    EXPECT_TRUE(model->HasPlayerMaterial(MaterialPair(COINS, 50), false));
    EXPECT_FALSE(model->HasPlayerMaterial(MaterialPair(COINS, 50), true));
    EXPECT_FALSE(model->HasPlayerMaterial(MaterialPair(GEM, 0), false));
    // An empty list asks for nothing and is met. In the list below one missing material is enough
    // to fail the whole question.
    EXPECT_TRUE(model->HasPlayerMaterials({}, true));
    EXPECT_FALSE(model->HasPlayerMaterials({{COINS, 5}, {GEM, 1}}, true));
}

TEST_F(PlayerModelTest, SeenAmountFollowsTheCurrentAmountUntilMarked) {
    Start({{COINS, 5}});
    // Nothing has been marked yet, so the question falls back to the current amount instead of 0.
    EXPECT_EQ(model->GetSeenMaterialCountInInventory(COINS), 5.0);
    model->UpdateSeenMaterialCountInInventory(COINS);
    model->AddMaterialToInventory(COINS, 3, true, true);
    // The mark froze 5, and the add to 8 does not move it until the next mark.
    EXPECT_EQ(model->GetSeenMaterialCountInInventory(COINS), 5.0);
    model->UpdateSeenMaterialCountInInventory(COINS);
    EXPECT_EQ(model->GetSeenMaterialCountInInventory(COINS), 8.0);
    // Without an inventory entry nothing is marked.
    model->UpdateSeenMaterialCountInInventory(GEM);
    // Had the mark above stored a 0 for the absent material, the seen amount would now be 0
    // instead of 2.
    model->AddMaterialToInventory(GEM, 2, true, true);
    EXPECT_EQ(model->GetSeenMaterialCountInInventory(GEM), 2.0);
}

// Each chest is judged alone against the whole inventory: the single key opens every chest 11 in
// the answer, because asking spends nothing. Chest 12 names the same chest material but is not
// listed, since the material leads to the first matching record only.
TEST_F(PlayerModelTest, ChestsThatCanBeOpened) {
    session.Chests = {11, 13, 11};
    Start({{KEY, 1}, {CHEST_MATERIAL, 1}, {CHEST_MATERIAL_WITHOUT_CHEST, 1}});
    // Found chest 11 twice (lock paid), 13 (lock of five keys not paid), then the chest
    // material's first chest; the material without a chest record is skipped.
    EXPECT_EQ(model->GetChestsWhichICanOpen(), (std::vector<std::int32_t>{11, 11, 11}));
    // Removes one entry, the first match, and keeps the order of the rest: 11, 13, 11 becomes 13,
    // 11.
    model->RemoveChest(11);
    EXPECT_EQ(model->GetChests(), (std::vector<std::int32_t>{13, 11}));
}

TEST_F(PlayerModelTest, SpeedsUnderTheSpeedGameSwitch) {
    Start();
    EXPECT_FLOAT_EQ(model->GetDigTime(), 0.5f);
    // The switch is read at each question, not when the model is built, so the existing model
    // answers 0.05 instead of 0.5 from here on.
    Constants::CONFIG_SPEED_GAME = true;
    EXPECT_FLOAT_EQ(model->GetDigTime(), 0.05f);
    EXPECT_FLOAT_EQ(model->GetMovementWalkSpeed(), 2.0f);
    EXPECT_FLOAT_EQ(model->GetMovementClimbSpeed(), 0.35f);
    EXPECT_FLOAT_EQ(model->GetDraggingSpeed(), 0.8f);
    // The switch is global, so leaving it on would change the speeds seen by later tests. A failed
    // EXPECT does not leave the function, so the reset still runs after one.
    Constants::CONFIG_SPEED_GAME = false;
}

// ---------------------------------------------------------------------------------------
// Seen records, tutorials, happened events

TEST_F(PlayerModelTest, StoredQuestAndPuzzleSeenStatesOnlyRise) {
    using Q = QuestSeenData::State;
    using P = PuzzleChallangeSeenData::State;
    Start();
    model->AddQuestSeen(7, Q::Visited);
    // A lower state after a higher one is ignored, so quest 7 stays at Visited. Quest 8 takes the
    // same two states in rising order and ends there as well.
    model->AddQuestSeen(7, Q::SeenOnMap);
    EXPECT_TRUE(model->IsQuestSeen(7, Q::Visited));
    model->AddQuestSeen(8, Q::SeenOnMap);
    EXPECT_TRUE(model->IsQuestSeen(8, Q::SeenOnMap));
    EXPECT_FALSE(model->IsQuestSeen(8, Q::Visited));
    model->AddQuestSeen(8, Q::Visited);
    EXPECT_TRUE(model->IsQuestSeen(8, Q::Visited));
    // Quest 9 has no record and is treated as NotSeen, so a question for that state holds and one
    // for a higher state does not.
    EXPECT_TRUE(model->IsQuestSeen(9, Q::NotSeen));
    EXPECT_FALSE(model->IsQuestSeen(9, Q::SeenOnMap));

    model->AddDailyPuzzleSeen(1, P::SeenReady);
    model->AddDailyPuzzleSeen(1, P::SeenNotReady);
    EXPECT_EQ(model->GetDailyPuzzleSeenState(1), P::SeenReady);
    model->AddDailyPuzzleSeen(2, P::SeenNotReady);
    model->AddDailyPuzzleSeen(2, P::SeenReady);
    EXPECT_EQ(model->GetDailyPuzzleSeenState(2), P::SeenReady);
    EXPECT_EQ(model->GetDailyPuzzleSeenState(3), P::NotSeen);
    EXPECT_FALSE(model->IsPuzzleChallangeSeen(3, P::SeenNotReady));
    // One record per id.
    EXPECT_EQ(model->Export()->QuestSeen.size(), 2u);
    // Two ids were stored, 1 and 2. Asking about 3 created no record.
    EXPECT_EQ(model->Export()->DailyPuzzleSeen.size(), 2u);
    // None of the events that Start listens to may be raised by these changes.
    EXPECT_TRUE(journal.empty());
}

TEST_F(PlayerModelTest, LocationSeenIsRecordedAndReportedEachTime) {
    Start();
    EXPECT_FALSE(model->IsSeenLastLocationOnMap(4));
    // A location without a record answers rank 0.
    EXPECT_EQ(model->GetLastRankSeen(4), 0);
    model->AddLocationSeen(4, 1);
    // The second call updates the existing record, so the rank becomes 2 and the export holds one
    // entry. The analytics call is not tied to a new record and is made both times.
    model->AddLocationSeen(4, 2);
    EXPECT_TRUE(model->IsSeenLastLocationOnMap(4));
    EXPECT_EQ(model->GetLastRankSeen(4), 2);
    EXPECT_EQ(model->Export()->LocationSeen.size(), 1u);
    EXPECT_EQ(journal, (std::vector<std::string>{"analytics visit map 4", "analytics visit map 4"}));
}

TEST_F(PlayerModelTest, TutorialsAndHappenedEventsAreKeptOnce) {
    Start();
    model->FinishedTutorialId(TutorialId::TUTORIAL_CAMP);
    // The repeat adds no second entry and raises no second event.
    model->FinishedTutorialId(TutorialId::TUTORIAL_CAMP);
    model->FinishedTutorialId(TutorialId::TUTORIAL_DIG_INTRO);
    // This tutorial has no happened event attached, so the finished list grows to three while the
    // happened list and the journal stay at two.
    model->FinishedTutorialId(TutorialId::TUTORIAL_TREASURY);
    auto exported = model->Export();
    EXPECT_EQ(exported->TutorialIdsFinished,
              (std::vector<TutorialId>{TutorialId::TUTORIAL_CAMP, TutorialId::TUTORIAL_DIG_INTRO,
                                       TutorialId::TUTORIAL_TREASURY}));
    EXPECT_EQ(exported->HappenedIds, (std::vector<HappenedEventId>{HappenedEventId::TUTORIAL_FINISH_CAMP,
                                                                   HappenedEventId::TUTORIAL_FINISH_DIG_INTRO}));
    EXPECT_EQ(journal, (std::vector<std::string>{"OnHappenedEventsChanged", "OnHappenedEventsChanged"}));

    // Clears the two entries of the first half, so the last check sees the removals alone.
    journal.clear();
    // This event never happened, so nothing is removed and nothing is raised; the single journal
    // entry belongs to the next line.
    model->RemoveHappenedEvent(HappenedEventId::MAP_CLOSED);
    model->RemoveHappenedEvent(HappenedEventId::TUTORIAL_FINISH_CAMP);
    EXPECT_FALSE(model->HasHappenedEvent(HappenedEventId::TUTORIAL_FINISH_CAMP));
    EXPECT_EQ(journal, (std::vector<std::string>{"OnHappenedEventsChanged"}));
}

TEST_F(PlayerModelTest, DigCounterRaisesItsEvent) {
    Start();
    model->AddStatisticsDigTileCount();
    EXPECT_EQ(model->StatisticsDigTileCounter, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"OnStatisticsDigTileCounterChanged"}));
}

// ---------------------------------------------------------------------------------------
// Timers

TEST_F(PlayerModelTest, FreeEnergyIsAvailableFromItsTime) {
    Start();
    // A point 1000 seconds after the Unix epoch. One tick earlier the energy is not yet available,
    // while at the exact tick it is, so the limit is inclusive.
    const DateTime at(DateTime::UnixEpochTicks + 1000 * DateTime::TicksPerSecond, DateTimeKind::Utc);
    model->SetNextFreeEnergyTime(at);
    EXPECT_FALSE(model->IsFreeEnergyAvailable(DateTime(at.Ticks - 1, DateTimeKind::Utc)));
    EXPECT_TRUE(model->IsFreeEnergyAvailable(at));
    EXPECT_EQ(model->GetNextFreeEnergyAvailableFrom(), at);
}

// Time moves forward by pulling the stored times back: after 3600 seconds a time at the epoch lies
// one hour before it. A time less than an hour above the minimum stops at MinValue, as half an
// hour minus one hour would go below zero ticks. MaxValue, used for never, is not shifted.
TEST_F(PlayerModelTest, MoveTimeForwardShiftsScheduledTimesOnly) {
    Start();
    const std::int64_t base = DateTime::UnixEpochTicks;
    const std::int64_t hour = 3600 * DateTime::TicksPerSecond;
    struct Case {
        DateTime freeEnergy, rateBox, freeEnergyAfter, rateBoxAfter;
    };
    const Case cases[] = {
        {DateTime(base, DateTimeKind::Utc), DateTime(base, DateTimeKind::Utc), DateTime(base - hour, DateTimeKind::Utc),
         DateTime(base - hour, DateTimeKind::Utc)},
        // A new game's minimum dates stay valid; an unscheduled or never rate box stays so.
        {DateTime::MinValue(), DateTime::MinValue(), DateTime::MinValue(), DateTime::MinValue()},
        {DateTime(hour / 2, DateTimeKind::Utc), DateTime::MaxValue(), DateTime::MinValue(), DateTime::MaxValue()},
    };
    for (const auto& c : cases) {
        // Both fields are overwritten for every row, so one model serves the whole table and no
        // row depends on the one before.
        model->NextFreeEnergyAvailableFrom = c.freeEnergy;
        model->NextRateBoxAt = c.rateBox;
        model->MoveTimeForward(3600);
        EXPECT_EQ(model->NextFreeEnergyAvailableFrom, c.freeEnergyAfter);
        EXPECT_EQ(model->NextRateBoxAt, c.rateBoxAfter);
    }
}

// ---------------------------------------------------------------------------------------
// Construction and export

TEST_F(PlayerModelTest, ExportSharesOnlyTheSeenRecords) {
    // The record is filled before Start, so the model takes over these very objects; the pointer
    // checks below rely on it.
    session.QuestSeen.push_back(std::make_shared<QuestSeenData>(3, QuestSeenData::State::SeenOnMap));
    session.DailyPuzzleSeen.push_back(
        std::make_shared<PuzzleChallangeSeenData>(1, PuzzleChallangeSeenData::State::SeenNotReady));
    session.LocationSeen.push_back(std::make_shared<LocationSeenData>(2, 1));
    session.HappenedIds = {HappenedEventId::MAP_CLOSED};
    session.Chests = {11};
    Start({{COINS, 5}});

    // The model keeps the record's seen objects: a rise shows in the loaded record too.
    model->AddQuestSeen(3, QuestSeenData::State::Visited);
    EXPECT_EQ(session.QuestSeen[0]->SeenState, QuestSeenData::State::Visited);

    auto exported = model->Export();
    EXPECT_EQ(exported->QuestSeen[0].get(), session.QuestSeen[0].get());
    EXPECT_EQ(exported->DailyPuzzleSeen[0].get(), session.DailyPuzzleSeen[0].get());
    EXPECT_EQ(exported->LocationSeen[0].get(), session.LocationSeen[0].get());
    // Made after the export on purpose: the new rank of 3 shows up in the exported record, because
    // both hold the same object.
    model->AddLocationSeen(2, 3);
    EXPECT_EQ(exported->LocationSeen[0]->LastRankSeen, 3);

    // Everything else is a copy: later changes on either side do not cross over.
    model->AddMaterialToInventory(COINS, 1, true, true);
    model->AddChest(12);
    model->AddHappenedEvent(HappenedEventId::OUT_OF_ENERGY);
    EXPECT_EQ(exported->InventoryMaterials[0].Count, 5.0f);
    EXPECT_EQ(exported->Chests, (std::vector<std::int32_t>{11}));
    EXPECT_EQ(exported->HappenedIds, (std::vector<HappenedEventId>{HappenedEventId::MAP_CLOSED}));
    // Checks the other direction: editing the exported record leaves the model at 5 plus 1.
    exported->InventoryMaterials[0].Count = 99;
    EXPECT_EQ(model->GetMaterialCountInInventory(COINS), 6.0);
    // The session's own lists are the model's no longer.
    EXPECT_EQ(session.Chests, (std::vector<std::int32_t>{11}));
}

// Takes a model through export, text, a fresh record and a second model. Equal texts alone would
// not notice a field that the export drops on both sides, so the single values are checked as
// well.
TEST_F(PlayerModelTest, ExportAndImportRoundTripThroughTheSaveText) {
    session.StatisticsChestOpenedCounter = 4;
    session.StatisticsSummonSpiritCounter = 2;
    session.TutorialStep = 6;
    Start({{COINS, 5}, {GEM, 1.5f}}, 1);
    // At level 1 this uses 100 of the 120 and leaves 20 at level 2. The reward of 10 raises COINS
    // from 5 to 15, the amount marked as seen on the next line.
    model->AddMaterialToInventory(XP, 120, true, true);
    model->UpdateSeenMaterialCountInInventory(COINS);
    model->AddChest(11);
    // The same chest twice, to show that duplicates survive the save.
    model->AddChest(11);
    model->FinishedTutorialId(TutorialId::TUTORIAL_CHEST_FOUND);
    model->AddQuestSeen(5, QuestSeenData::State::SeenOnMap);
    model->AddDailyPuzzleSeen(1, PuzzleChallangeSeenData::State::SeenReady);
    model->AddLocationSeen(3, 2);
    model->AddStatisticsDigTileCount();
    model->SetNextFreeEnergyTime(DateTime(DateTime::UnixEpochTicks + 77 * DateTime::TicksPerSecond, DateTimeKind::Utc));
    model->NextRateBoxAt = DateTime::MaxValue();

    const std::string text = RecordJson::ToText(*model->Export());
    PlayerSession loaded;
    RecordJson::FromText(text, loaded);
    // A second fake keeps the reloaded model apart from the first one's neighbours and journal.
    FakeNeighbours otherNeighbours;
    PlayerModel reloaded(loaded, *defs, otherNeighbours);

    EXPECT_EQ(RecordJson::ToText(*reloaded.Export()), text);
    EXPECT_EQ(reloaded.Level, 2);
    EXPECT_EQ(reloaded.GetXp(), 20.0);
    EXPECT_EQ(reloaded.GetMaterialCountInInventory(GEM), 1.5);
    EXPECT_EQ(reloaded.GetSeenMaterialCountInInventory(COINS), 15.0);
    EXPECT_EQ(reloaded.GetChests(), (std::vector<std::int32_t>{11, 11}));
    EXPECT_TRUE(reloaded.IsTutorialIdFinished(TutorialId::TUTORIAL_CHEST_FOUND));
    EXPECT_TRUE(reloaded.IsHappenedEvent(HappenedEventId::FIRST_LEVEL_UP));
    EXPECT_TRUE(reloaded.IsQuestSeen(5, QuestSeenData::State::SeenOnMap));
    EXPECT_EQ(reloaded.GetDailyPuzzleSeenState(1), PuzzleChallangeSeenData::State::SeenReady);
    EXPECT_EQ(reloaded.GetLastRankSeen(3), 2);
    EXPECT_EQ(reloaded.StatisticsDigTileCounter, 1);
    EXPECT_EQ(reloaded.StatisticsChestOpenedCounter, 4);
    EXPECT_EQ(reloaded.StatisticsSummonSpiritCounter, 2);
    EXPECT_EQ(reloaded.TutorialStep, 6);
    // The time was set to a whole second, 77 after the epoch, and must come back unchanged.
    EXPECT_EQ(reloaded.GetNextFreeEnergyAvailableFrom(), model->NextFreeEnergyAvailableFrom);
    EXPECT_EQ(reloaded.NextRateBoxAt, DateTime::MaxValue());
}

}  // namespace PlayerModelTests
}  // namespace
