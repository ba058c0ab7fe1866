/*
 * Tests the commands that change the player's energy, materials, free energy cooldown and rate
 * box, and the debug command that shifts time. The fixture builds the models from prepared
 * sessions and settings, puts them in the application's static slots and fixes two different
 * clocks. It records energy and inventory events as text, so a test compares their values and
 * their order in one step, while a log recorder catches the command lines. Tests call Start before
 * a command that works on the application's state, and TearDown empties the slots again.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Time.h"
#include "frame/AppContext.h"
#include "gamestate/commands/CommandModels.h"
#include "gamestate/commands/debug/DebugMoveTimeForwardCommand.h"
#include "gamestate/commands/material/MaterialCommands.h"
#include "gamestate/commands/player/RateBoxClosedCommand.h"
#include "gamestate/models/Models.h"
#include "tests/gamestate/models/player/PlayerTestSupport.h"
#include "frame/services/ServiceTable.h"

namespace {
namespace PlayerCommands {

using namespace PlayerTest;
using namespace Commands::Material;
using Commands::DebugCommands::DebugMoveTimeForwardCommand;
using Commands::Player::RateBoxClosedCommand;

constexpr std::int64_t kSecond = DateTime::TicksPerSecond;
// One million seconds after the Unix epoch; the device clock below stands four million seconds
// later.
const DateTime kServerTime(DateTime::UnixEpochTicks + 1'000'000 * kSecond, DateTimeKind::Utc);
// The device clock, far from the server time so that the two cannot be mixed up unnoticed.
const DateTime kDeviceNow(DateTime::UnixEpochTicks + 5'000'000 * kSecond, DateTimeKind::Utc);

class PlayerCommandsTest : public testing::Test {
protected:
    // Anything a test puts in here has to be there before Start, which builds the models from it.
    Sessions sessions;
    // Energy and inventory changes as text, in the order they were raised. Amounts are cut to
    // whole numbers.
    std::vector<std::string> events;
    LogRecorder log;

    // Settings overriding the document's defaults; the minimum energy capacity is 10.
    void Start(const std::vector<std::pair<int, float>>& inventory = {}, std::map<std::string, std::string> config = {}) {
        // The starting stock goes into the session before the models exist, so it raises no events
        // and is not part of what a test compares.
        for (auto [id, amount] : inventory) sessions.PlayerSession->InventoryMaterials.emplace_back(id, amount);
        AppContext::Definitions = MakeDefinitions(std::move(config));
        AppContext::Models = std::make_shared<Models>(sessions, AppContext::Definitions);
        AppContext::ServerTime = kServerTime;
        Engine::Clock::SetSource([] { return kDeviceNow.ToUtc(); });
        auto& e = Player().Events;
        // Listeners are added after the models are built and hold a pointer to this fixture;
        // TearDown drops the application's models while the fixture still exists.
        e.OnEnergyChanged.Add([this](const auto& ev) { events.push_back("energy " + std::to_string(int(ev.EnergyAdded))); });
        e.OnInventoryMaterialsChanged.Add([this](const auto& ev) {
            events.push_back("inventory " + std::to_string(ev.MaterialId) + " " + std::to_string(int(ev.Amount)));
        });
        // Drops what building the models may have logged, so that a test sees the lines of its own
        // commands.
        log.Lines.clear();
    }
    void TearDown() override {
        AppContext::Models.reset();
        AppContext::Definitions.reset();
        AppContext::ServerTime = DateTime();
        // An empty source takes the fixed device time away, so that it does not reach the tests
        // that follow.
        Engine::Clock::SetSource({});
    }
    Model::Player::PlayerModel& Player() { return *AppContext::Models->PlayerModel; }
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (const auto& l : log.Lines) out.push_back(l.text);
        return out;
    }
};

TEST_F(PlayerCommandsTest, CommandsNeedTheModels) {
    // Start was not called, so the slot for the models is empty and the command has to throw
    // instead of using a null pointer.
    EXPECT_THROW(MaterialAddCommand(COINS, 1), std::logic_error);
}

TEST_F(PlayerCommandsTest, ACommandChangesTheModelsOfTheContextItIsGiven) {
    auto definitions = MakeDefinitions();
    Models models(sessions, definitions);
    Commands::CommandContext context{models, *definitions, Service<Commands::Level::ILevelCommandNeighbours>(),
                                     kServerTime};
    MaterialAddCommand(context, COINS, 5);
    RateBoxClosedCommand(context, RateBoxClosedCommand::Answer::No);
    EXPECT_EQ(models.PlayerModel->GetMaterialCountInInventory(COINS), 5.0);
    // No setting is overridden here: the default wait after a No is three days, counted from the
    // context's server time.
    EXPECT_EQ(models.PlayerModel->NextRateBoxAt, DateTime(kServerTime.Ticks + 3 * DateTime::TicksPerDay, DateTimeKind::Utc))
        << "the context's clock and settings";
    EXPECT_EQ(AppContext::Models, nullptr) << "no slot was needed";
}

// ---------------------------------------------------------------------------------------
// Energy

struct EnergyCase {
    // Becomes part of the test's name, so it has to be unique within the table and free of spaces.
    const char* name;
    float start;
    float add;
    // When true, the grant may take energy above the capacity of 10.
    bool overflow;
    double energyAfter;
    // The expected events in order: the new total first, then the amount asked for.
    std::vector<std::string> events;
};

class AddEnergy : public PlayerCommandsTest, public testing::WithParamInterface<EnergyCase> {};

// The second event carries the request and not the real gain: from 8, adding 5 gives a total of 10
// and the events "energy 10" and "energy 5", although the player gained 2.
TEST_P(AddEnergy, AddsCapsAndReportsTotalThenRequestedChange) {
    const EnergyCase& c = GetParam();
    Start({{ENERGY, c.start}});
    AddEnergyCommand(c.add, c.overflow);
    EXPECT_EQ(Player().GetEnergy(), c.energyAfter);
    EXPECT_EQ(events, c.events);
    // Every grant restarts the spirits' regeneration interval; no log line.
    EXPECT_EQ(AppContext::Models->ExportCampSession()->EnergySpiritChargeTimestamp, kServerTime);
    EXPECT_TRUE(log.Lines.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, AddEnergy,
                         testing::Values(EnergyCase{"FullStaysFull", 10, 5, false, 10, {"energy 10", "energy 5"}},
                                         EnergyCase{"CutAtCapacity", 8, 5, false, 10, {"energy 10", "energy 5"}},
                                         EnergyCase{"OverflowAllowed", 5, 20, true, 25, {"energy 25", "energy 20"}},
                                         EnergyCase{"Removal", 5, -2, false, 3, {"energy 3", "energy -2"}}),
                         [](const testing::TestParamInfo<EnergyCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// Materials

TEST_F(PlayerCommandsTest, MaterialAddLogsIdAndAmountAndRaisesTheChange) {
    // Energy starts at the capacity of 10, so the 5 added below show that this command does not
    // cut at it.
    Start({{ENERGY, 10}});
    MaterialAddCommand(KEY, 2);
    MaterialAddCommand(ENERGY, 5);
    MaterialAddCommand(KEY, -1);
    EXPECT_EQ(Player().GetMaterialCountInInventory(KEY), 1.0);
    // Energy may exceed the capacity.
    EXPECT_EQ(Player().GetEnergy(), 15.0);
    // A key raises one inventory event. Energy, material 3, raises its new total first and then
    // the inventory event with the amount added.
    EXPECT_EQ(events, (std::vector<std::string>{"inventory 5000 2", "energy 15", "inventory 3 5", "inventory 5000 -1"}));
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           DebugLog::Colour("DEBUG - COMMAND - MaterialAddCommand,.. Id:5000, Amount:2"),
                           DebugLog::Colour("DEBUG - COMMAND - MaterialAddCommand,.. Id:3, Amount:5"),
                           DebugLog::Colour("DEBUG - COMMAND - MaterialAddCommand,.. Id:5000, Amount:-1")}));
}

// Pairs with the same material are not merged: coins appear twice, as 5 and then 1, and add up to
// 6. The batch logs its command once, not once a pair.
TEST_F(PlayerCommandsTest, MaterialsAddAddsEveryPairInOrder) {
    Start();
    MaterialsAddCommand({{COINS, 5}, {GEM, 2}, {COINS, 1}});
    EXPECT_EQ(Player().GetMaterialCountInInventory(COINS), 6.0);
    EXPECT_EQ(Player().GetMaterialCountInInventory(GEM), 2.0);
    EXPECT_EQ(events, (std::vector<std::string>{"inventory 100 5", "inventory 2 2", "inventory 100 1"}));
    EXPECT_EQ(log.Count("DEBUG - COMMAND - MaterialsAddCommand", false), 1);
}

TEST_F(PlayerCommandsTest, MaterialsRemoveSkipsPairsWithoutAPositiveAmount) {
    Start({{COINS, 8}, {GEM, 4}});
    // Amounts to remove are given as positive numbers and reported as negative changes. Without
    // the skip, removing -3 gems would add 3.
    MaterialsRemoveCommand({{COINS, 5}, {GEM, 0}, {GEM, -3}});
    EXPECT_EQ(Player().GetMaterialCountInInventory(COINS), 3.0);
    EXPECT_EQ(Player().GetMaterialCountInInventory(GEM), 4.0);
    EXPECT_EQ(events, (std::vector<std::string>{"inventory 100 -5"}));
    EXPECT_EQ(log.Count("DEBUG - COMMAND - MaterialsRemoveCommand", false), 1);
}

// ---------------------------------------------------------------------------------------
// Free energy cooldown

TEST_F(PlayerCommandsTest, FreeEnergyCooldownRunsOnTheDeviceClock) {
    Start({}, {{"energy_video_cooldown", "600"}});
    ResetFreeEnergyTimerCommand();
    EXPECT_EQ(log.Count("DEBUG - COMMAND - ResetFreeEnergyTimerCommand", false), 1);
    // On the server clock, four million seconds behind, the cooldown would have run out long ago
    // and this check would fail. The limit is inclusive: at 599 seconds it still runs, at 600 it
    // is over.
    EXPECT_FALSE(Player().IsFreeEnergyAvailable(DateTime(kDeviceNow.Ticks + 599 * kSecond, DateTimeKind::Utc)));
    EXPECT_TRUE(Player().IsFreeEnergyAvailable(DateTime(kDeviceNow.Ticks + 600 * kSecond, DateTimeKind::Utc)));
}

TEST_F(PlayerCommandsTest, FreeEnergyCooldownAcceptsSpacesAndSign) {
    // The value reaches the command as text; surrounding spaces and a leading plus do not stop it
    // from being read as 30.
    Start({}, {{"energy_video_cooldown", " +30 "}});
    ResetFreeEnergyTimerCommand();
    EXPECT_EQ(Player().NextFreeEnergyAvailableFrom.Ticks, kDeviceNow.Ticks + 30 * kSecond);
}

TEST_F(PlayerCommandsTest, UnreadableCooldownIsLoggedAndChangesNothing) {
    Start({}, {{"energy_video_cooldown", "ten"}});
    ResetFreeEnergyTimerCommand();
    EXPECT_EQ(log.Count("Invalid number format in constant:energy_video_cooldown", true), 1);
    // The time keeps its initial value, so an unreadable setting starts no cooldown.
    EXPECT_EQ(Player().NextFreeEnergyAvailableFrom, DateTime::MinValue());
}

// ---------------------------------------------------------------------------------------
// Rate box

struct RateBoxCase {
    const char* name;
    RateBoxClosedCommand::Answer answer;
    // Raw setting texts and not numbers, so that the table can also hold values that do not parse.
    std::string noDays, askDays;
    DateTime expected;
};

class RateBoxClosed : public PlayerCommandsTest, public testing::WithParamInterface<RateBoxCase> {};

// The wait is counted from the server time, unlike the free energy cooldown, which uses the device
// clock.
TEST_P(RateBoxClosed, SchedulesTheNextRateBox) {
    const RateBoxCase& c = GetParam();
    Start({}, {{"rate_box_repeat_days_answer_no", c.noDays}, {"rate_box_repeat_days_answer_ask", c.askDays}});
    RateBoxClosedCommand{c.answer};
    EXPECT_EQ(Player().NextRateBoxAt, c.expected);
    EXPECT_TRUE(log.Lines.empty());
}

// Yes sets the last possible date, so the box does not come back. "abc" is read as -1 and gives a
// time one day before now, which has already passed. Two billion days would run over five million
// years ahead, so the result stops at the last date instead of overflowing.
INSTANTIATE_TEST_SUITE_P(
    Table, RateBoxClosed,
    testing::Values(
        RateBoxCase{"YesMeansNever", RateBoxClosedCommand::Answer::Yes, "3", "1", DateTime::MaxValue()},
        RateBoxCase{"NoWaitsItsDays", RateBoxClosedCommand::Answer::No, "3", "1",
                    DateTime(kServerTime.Ticks + 3 * DateTime::TicksPerDay, DateTimeKind::Utc)},
        RateBoxCase{"AskWaitsItsDays", RateBoxClosedCommand::Answer::Ask, "3", "1",
                    DateTime(kServerTime.Ticks + DateTime::TicksPerDay, DateTimeKind::Utc)},
        RateBoxCase{"UnreadableDaysAreMinusOne", RateBoxClosedCommand::Answer::No, "abc", "1",
                    DateTime(kServerTime.Ticks - DateTime::TicksPerDay, DateTimeKind::Utc)},
        RateBoxCase{"HugeDaysStayInTheDateRange", RateBoxClosedCommand::Answer::Ask, "3", "2000000000",
                    DateTime::MaxValue()}),
    [](const testing::TestParamInfo<RateBoxCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerCommandsTest, RateBoxRejectsAnUnknownAnswer) {
    Start();
    // Five ticks after the server time is a value that none of the waits in whole days would give,
    // so an accidental write would show.
    const DateTime before(kServerTime.Ticks + 5, DateTimeKind::Utc);
    Player().NextRateBoxAt = before;
    try {
        // The cast makes a value outside the enumeration, which the compiler lets through and the
        // command must refuse while running.
        RateBoxClosedCommand{static_cast<RateBoxClosedCommand::Answer>(7)};
        FAIL() << "accepted answer 7";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("answer"), std::string::npos);
    }
    // The answer has to be checked before the field is written, so that a refused command leaves
    // the old time standing.
    EXPECT_EQ(Player().NextRateBoxAt, before);
}

// ---------------------------------------------------------------------------------------
// Debug time shift

struct TimeShiftCase {
    const char* name;
    float energy;
    double energyAfter;
    // An empty list also tells the test that no energy was granted and that the regeneration
    // timestamp must stay as it was.
    std::vector<std::string> events;
};

class DebugMoveTimeForward : public PlayerCommandsTest, public testing::WithParamInterface<TimeShiftCase> {};

// No spirits placed: the minimum regeneration of 6 per hour, capacity 10.
TEST_P(DebugMoveTimeForward, GrantsRegeneratedEnergyUpToCapacityAndMovesTimers) {
    const TimeShiftCase& c = GetParam();
    Start({{ENERGY, c.energy}});
    // Read before the command runs, as the value to expect when nothing is granted.
    const DateTime loaded = AppContext::Models->CampModel->EnergySpiritChargeTimestamp;
    const DateTime freeEnergy(kServerTime.Ticks, DateTimeKind::Utc);
    Player().SetNextFreeEnergyTime(freeEnergy);
    Player().NextRateBoxAt = freeEnergy;

    // One hour at 6 per hour gives 6 energy before the cut to capacity.
    DebugMoveTimeForwardCommand(3600);

    EXPECT_EQ(Player().GetEnergy(), c.energyAfter);
    EXPECT_EQ(events, c.events);
    // Time moves forward by pulling the stored times back: both timers start at the server time
    // and end 3600 seconds before it.
    EXPECT_EQ(Player().NextFreeEnergyAvailableFrom.Ticks, freeEnergy.Ticks - 3600 * kSecond);
    EXPECT_EQ(Player().NextRateBoxAt.Ticks, freeEnergy.Ticks - 3600 * kSecond);
    EXPECT_EQ(log.Count("DEBUG - COMMAND - DebugMoveTimeForwardCommand", false), 1);
    // The regeneration interval restarts only with a grant; the camp starts counting at load.
    const bool granted = !c.events.empty();
    EXPECT_EQ(AppContext::Models->ExportCampSession()->EnergySpiritChargeTimestamp, granted ? kServerTime : loaded);
}

// From 8, the gain of 6 is cut to 2, and here the second event reports that 2, not the 6. A player
// at 14 is above capacity and keeps the 14: nothing is added and nothing is taken away.
INSTANTIATE_TEST_SUITE_P(
    Table, DebugMoveTimeForward,
    testing::Values(TimeShiftCase{"FullGain", 0, 6, {"energy 6", "energy 6"}},
                    TimeShiftCase{"GainCutToCapacity", 8, 10, {"energy 10", "energy 2"}},
                    TimeShiftCase{"FullEnergyGetsNothing", 10, 10, {}},
                    TimeShiftCase{"AboveCapacityGetsNothing", 14, 14, {}}),
    [](const testing::TestParamInfo<TimeShiftCase>& info) { return std::string(info.param.name); });

}  // namespace PlayerCommands
}  // namespace
