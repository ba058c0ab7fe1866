/*
 * Runs the level content commands on records built in the test and checks three results: the
 * changed fields, the exact log lines, and the journal in which the fixture notes stale
 * walkability, raised events and refreshes. Commands that only change records, and at most make
 * walkability stale, share one table. Those that raise an event, or look their record up by tag,
 * have tests of their own below it. The journal and the log build up during a test, so the table
 * clears both before each row. The last test repeats a lever pull with no level loaded.
 */
#include <gtest/gtest.h>

#include <functional>

#include "gamestate/commands/level/ContentCommands.h"
#include "gamestate/commands/level/DraggableCommands.h"
#include "gamestate/commands/level/LaserCommands.h"
#include "gamestate/commands/level/TriggerCommands.h"
#include "tests/gamestate/commands/level/LevelCommandsTestSupport.h"

namespace {
namespace ContentCommandsTests {

using namespace LevelCommandsTest;
using namespace Commands::Level;
using testing::ElementsAre;
using Utils::TilePos;

// Starts the same level for each test, although the records under test are built by the tests and
// passed in by reference.
class ContentCommands : public LevelCommandsFixture {
protected:
    void SetUp() override {
        // An override replaces the base version instead of adding to it, so the fixture's own
        // set-up has to be called here, and before Start().
        LevelCommandsFixture::SetUp();
        Start("lv_twenty", {});
    }
};

// Builds a content record of the given type. All of them get the same uid, so a row with two
// records tells them apart by variable and not by id.
template <class T>
T Record(const char* description = nullptr) {
    T record("uid");
    // With no description the field keeps what the constructor gave it. This is tested at run
    // time, so T needs a Description member even where none is passed.
    if (description) record.Description = description;
    return record;
}

// One row of the table: a command with its own record, and the traces it should leave in the log
// and the journal.
struct RecordCase {
    // Shown with a failure through SCOPED_TRACE, since all rows run inside one test.
    const char* name;
    // Builds its record, runs the command and tells whether the record ended as it should.
    std::function<bool()> run;
    // The whole text of the line, and the only line that the command may log.
    const char* logLine;
    // True when the command must report walkability as stale, once. False means that the journal
    // has to stay empty.
    bool walkableStale;
};

TEST_F(ContentCommands, EachChangesItsRecordAndLogsItsLine) {
    // Commands with one argument are written with braces. In round brackets, SignReadCommand(r);
    // would declare a variable named r instead of building a command. With two or more arguments
    // round brackets are fine. Each row makes its records inside its lambda, so no row sees the
    // changes of another.
    const std::vector<RecordCase> cases = {
        {"SignRead", [] { auto r = Record<ContentSign>(); SignReadCommand{r}; return r.IsReadByPlayer; },
         "DEBUG - COMMAND - SignReadCommand", false},
        {"SocketPuzzleFinishCombination",
         [] { ContentSocketPuzzleData d; SocketPuzzleFinishCombinationCommand{d}; return d.IsUnlocked; },
         "DEBUG - COMMAND - SocketPuzzleFinishCombinationCommand", false},
        {"BlockerChanged",
         [] { auto r = Record<ContentTileBlocker>("Gate"); BlockerChangedCommand(r, false); return !r.IsBlockerActive; },
         "DEBUG - COMMAND - BlockerChangedCommand [Gate]", true},
        {"DecorationSetActive",
         [] { auto r = Record<ContentDecoration>("Vase"); DecorationSetActiveCommand(r, false); return !r.IsActivated; },
         "DEBUG - COMMAND - DecorationSetActiveCommand [Vase]", false},
        {"DecorationWaterSetActive",
         [] {
             // The description given here is what the log line shows in square brackets.
             auto r = Record<ContentDecorationWater>("Pool");
             DecorationWaterSetActiveCommand(r, false);
             return !r.IsActivated;
         },
         "DEBUG - COMMAND - DecorationWaterSetActiveCommand [Pool]", false},
        {"DoorInteract",
         [] { auto r = Record<ContentDoor>("Door A"); DoorInteractCommand{r}; return r.IsOpened && r.IsUsedAtLeastOnce; },
         "DEBUG - COMMAND - DoorInteractCommand [Door A]", true},
        {"DraggableActivate",
         [] { auto r = Record<ContentDraggable>(); DraggableActivateCommand(3, 4, r); return r.IsUsedAtLeastOnce; },
         "DEBUG - COMMAND - DraggableActivateCommand [3, 4]", false},
        {"DraggableMoveWithCharacter",
         [] {
             auto crate = Record<ContentDraggable>();
             auto player = Record<ContentPlayer>();
             // The crate goes from (1, 2) to (1, 3) and the player steps onto the tile it left,
             // (1, 2). The player is passed by pointer because a crate can also move alone.
             DraggableMoveCommand(1, 2, 1, 3, crate, &player);
             return crate.TileX == 1 && crate.TileY == 3 && player.TileX == 1 && player.TileY == 2;
         },
         "DEBUG - COMMAND - DraggableMove [1, 2] -> [1, 3]", true},
        {"DraggableMoveAlone",
         [] {
             auto crate = Record<ContentDraggable>();
             // The same command taking tile positions instead of four numbers. With a null player
             // only the crate moves.
             DraggableMoveCommand(TilePos(2, 0), TilePos(3, 0), crate, nullptr);
             return crate.TileX == 3 && crate.TileY == 0;
         },
         "DEBUG - COMMAND - DraggableMove [2, 0] -> [3, 0]", true},
        {"DraggableSetIsDraggable",
         [] { auto r = Record<ContentDraggable>(); DraggableSetIsDraggableCommand(r, false); return !r.IsDraggable; },
         "DEBUG - COMMAND - DraggableSetIsDraggableCommand [False]", false},
        {"DraggableSwap",
         [] {
             auto a = Record<ContentDraggable>();
             auto b = Record<ContentDraggable>();
             // Each record takes the other's tile: a goes from (0, 1) to (2, 1) and b the other
             // way. Two records move, but walkability is reported stale only once.
             DraggableSwapCommand(TilePos(0, 1), TilePos(2, 1), a, b);
             return a.TileX == 2 && a.TileY == 1 && b.TileX == 0 && b.TileY == 1;
         },
         "DEBUG - COMMAND - DraggableSwapCommand [0, 1] -> [2, 1]", true},
        {"FluidChange",
         [] { auto r = Record<ContentFluid>("Lake"); FluidChangeCommand(r, 7, 1.5f); return r.FluidHeight == 1.5f; },
         "DEBUG - COMMAND - FluidChangeCommand [Lake]", true},
        {"LaserFilterRotate",
         [] {
             auto r = Record<ContentLaserFilter>();
             // The side is logged by its name, and turning a filter leaves walkability alone.
             LaserFilterRotateCommand(r, RotationSide::RIGHT);
             return r.Rotation == RotationSide::RIGHT;
         },
         "DEBUG - COMMAND - LaserFilterRotateCommand [RIGHT]", false},
        {"LaserMirrorRotate",
         [] {
             auto r = Record<ContentLaserMirror>();
             LaserMirrorRotateCommand(r, RotationSide::LEFT);
             return r.Rotation == RotationSide::LEFT;
         },
         "DEBUG - COMMAND - LaserMirrorRotateCommand [LEFT]", false},
        {"LaserSenzorRotate",
         [] {
             auto r = Record<ContentLaserSenzor>();
             LaserSenzorRotateCommand(r, RotationSide::BACK);
             return r.Rotation == RotationSide::BACK;
         },
         "DEBUG - COMMAND - LaserSenzorRotateCommand [BACK]", false},
        {"LaserSourceRotate",
         [] {
             auto r = Record<ContentLaserSource>();
             // Starts on another side, so that ending on FRONT must be the command's work.
             r.Rotation = RotationSide::LEFT;
             LaserSourceRotateCommand(r, RotationSide::FRONT);
             return r.Rotation == RotationSide::FRONT;
         },
         "DEBUG - COMMAND - LaserSourceRotateCommand [FRONT]", false},
        {"LaserFilterSetDraggable",
         [] { auto r = Record<ContentLaserFilter>(); LaserFilterSetDraggableCommand(r, true); return r.IsDraggable; },
         "DEBUG - COMMAND - LaserFilterSetDraggableCommand [True]", false},
        {"LaserMirrorSetDraggable",
         [] { auto r = Record<ContentLaserMirror>(); LaserMirrorSetDraggableCommand(r, true); return r.IsDraggable; },
         "DEBUG - COMMAND - LaserMirrorSetDraggableCommand [True]", false},
        {"LaserSenzorSetDraggable",
         [] { auto r = Record<ContentLaserSenzor>(); LaserSenzorSetDraggableCommand(r, true); return r.IsDraggable; },
         "DEBUG - COMMAND - LaserSenzorSetDraggableCommand [True]", false},
        {"LaserSourceSetDraggable",
         [] { auto r = Record<ContentLaserSource>(); LaserSourceSetDraggableCommand(r, true); return r.IsDraggable; },
         "DEBUG - COMMAND - LaserSourceSetDraggableCommand [True]", false},
        {"LaserFilterSetRotationable",
         [] { auto r = Record<ContentLaserFilter>(); LaserFilterSetRotationableCommand(r, true); return r.IsRotateable; },
         "DEBUG - COMMAND - LaserFilterSetRotationableCommand [True]", false},
        {"LaserMirrorSetRotationable",
         [] { auto r = Record<ContentLaserMirror>(); LaserMirrorSetRotationableCommand(r, true); return r.IsRotateable; },
         "DEBUG - COMMAND - LaserMirrorSetRotationableCommand [True]", false},
        {"LaserSenzorSetRotationable",
         [] { auto r = Record<ContentLaserSenzor>(); LaserSenzorSetRotationableCommand(r, true); return r.IsRotateable; },
         "DEBUG - COMMAND - LaserSenzorSetRotationableCommand [True]", false},
        {"LaserSourceSetRotationable",
         [] { auto r = Record<ContentLaserSource>(); LaserSourceSetRotationableCommand(r, true); return r.IsRotateable; },
         "DEBUG - COMMAND - LaserSourceSetRotationableCommand [True]", false},
        {"LaserSenzorSetActive",
         [] { auto r = Record<ContentLaserSenzor>(); LaserSenzorSetActiveCommand(r, false); return !r.IsActive; },
         "DEBUG - COMMAND - LaserSenzorSetActiveCommand", false},
        {"LaserMove",
         [] {
             auto mirror = Record<ContentLaserMirror>();
             auto player = Record<ContentPlayer>();
             // Like the crate, the mirror moves on to (1, 0) and the player takes the tile it
             // left, (0, 0). Here the player is a reference, so this form cannot be called without
             // one.
             LaserMoveCommand(0, 0, 1, 0, mirror, player);
             return mirror.TileX == 1 && mirror.TileY == 0 && player.TileX == 0 && player.TileY == 0;
         },
         "DEBUG - COMMAND - LaserMoveCommand [0, 0] -> [1, 0]", true},
        {"LaserSourceActivate",
         [] { auto r = Record<ContentLaserSource>(); LaserSourceActivateCommand{r}; return r.IsUsedAtLeastOnce; },
         "DEBUG - COMMAND - LaserSourceActivateCommand", false},
        {"LaserSourceBeamActivate",
         [] {
             auto r = Record<ContentLaserSource>();
             // The list has to be assigned before the next line can reach into it.
             r.LaserSourceData = std::vector<LaserSourceData>(3);
             (*r.LaserSourceData)[1].SourceSide = RotationSide::BACK;
             // Switches every beam on the given side, not just the first. Beams 0 and 2 keep the
             // side they were built with and light up, while beam 1 was turned to BACK and stays
             // dark. The source also counts as used.
             LaserSourceBeamActivateCommand(r, RotationSide::FRONT, true);
             const auto& beams = *r.LaserSourceData;
             return r.IsUsedAtLeastOnce && beams[0].IsActive && !beams[1].IsActive && beams[2].IsActive;
         },
         "DEBUG - COMMAND - LaserSourceBeamActivateCommand [FRONT: True]", false},
        {"LevelTriggerFloorLock",
         [] { auto r = Record<ContentTriggerFloor>(); LevelTriggerFloorLockCommand(r, true); return r.IsLocked; },
         "DEBUG - COMMAND - LevelTriggerFloorLockCommand", false},
        {"LevelTriggerLeverOpen",
         [] { auto r = Record<ContentTriggerLever>("Lever"); LevelTriggerLeverOpenCommand{r}; return r.IsOpened; },
         "DEBUG - COMMAND - LevelTriggerLeverOpenCommand [Lever]", false},
        {"NPCMove",
         [] { auto r = Record<ContentNPC>(); NPCMoveCommand(5, 6, r); return r.TileX == 5 && r.TileY == 6; },
         "DEBUG - COMMAND - NPCMoveCommand [5, 6]", true},
        {"NPCSetLastState",
         [] { auto r = Record<ContentNPC>(); r.StatesIndex = 3; NPCSetLastStateCommand{r}; return r.StatesLastIndex == 3; },
         "DEBUG - COMMAND - NPCSetLastStateCommand", false},
        // The line shows the room as it was.
        {"RoomSetVisibility",
         [] { auto r = Record<ContentRoom>(); RoomSetVisibilityCommand(r, true); return r.IsVisible; },
         "DEBUG - COMMAND - RoomSetVisibilityCommand [False]", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops what earlier rows left and, for the first row, whatever starting the level wrote.
        // Without this the exact comparisons below would see old entries.
        journal.clear();
        log->Lines.clear();
        EXPECT_TRUE(c.run());
        // Matches the full list, so an extra line fails just as a missing one does.
        EXPECT_THAT(log->Texts(), ElementsAre(c.logLine));
        EXPECT_TRUE(log->Errors().empty());
        // Strict both ways: a row fails when the report is missing, and also when a command
        // reports walkability as stale without need.
        if (c.walkableStale)
            EXPECT_THAT(journal, ElementsAre("walkable stale"));
        else
            EXPECT_TRUE(journal.empty());
    }
}

TEST_F(ContentCommands, DoorUsedTwiceIsAsItWasButUsed) {
    auto door = Record<ContentDoor>();
    DoorInteractCommand{door};
    // The command is given no target state; it flips the door. Open and then closed gives IsOpened
    // false, while the used flag, once set, stays set.
    DoorInteractCommand{door};
    EXPECT_FALSE(door.IsOpened);
    EXPECT_TRUE(door.IsUsedAtLeastOnce);
}

TEST_F(ContentCommands, LeverPullFlipsItAndReportsTheNewState) {
    auto lever = Record<ContentTriggerLever>("Lever");

    LevelTriggerLeverEnableCommand(4, lever, tags.Lever());
    EXPECT_TRUE(lever.IsActivated);
    EXPECT_TRUE(lever.IsUsedAtLeastOnce);
    // The same call again pulls the lever back, because the command flips IsActivated and does not
    // set it to a given value.
    LevelTriggerLeverEnableCommand(4, lever, tags.Lever());
    EXPECT_FALSE(lever.IsActivated);

    // Each event carries the state after the flip, so the first says on and the second off.
    // Nothing about walkability is noted for a lever.
    EXPECT_THAT(journal, ElementsAre("lever event lever on", "lever event lever off"));
    // The line leaves out the state, so both pulls log the same text.
    EXPECT_THAT(log->Texts(), ElementsAre("DEBUG - COMMAND - LevelTriggerLeverEnableCommand [Lever]",
                                          "DEBUG - COMMAND - LevelTriggerLeverEnableCommand [Lever]"));
}

TEST_F(ContentCommands, FloorActivationIsRecordedThenReported) {
    auto floor = Record<ContentTriggerFloor>();
    // The listener sees the record already changed.
    neighbours.Events.OnTriggerFloorActivateChangedEvent.Add([&](const auto&) {
        // Reads the record while the event is being raised. Were the event sent before the change,
        // this would write "record off". The floor is captured by reference, so the event must not
        // be raised once the test body has ended.
        journal.push_back(std::string("record ") + (floor.IsActivated ? "on" : "off"));
    });

    LevelTriggerFloorActivateCommand(floor, true, tags.Floor());

    EXPECT_TRUE(floor.IsUsedAtLeastOnce);
    // The fixture's listener was added first and so writes first; the one from this test follows.
    EXPECT_THAT(journal, ElementsAre("floor event floor on", "record on"));
    EXPECT_THAT(log->Texts(), ElementsAre("DEBUG - COMMAND - LevelTriggerFloorActivateCommand"));
}

TEST_F(ContentCommands, FluidValveTakesItsStateAndReportsIt) {
    auto valve = Record<ContentFluidValve>("Valve");

    // The last argument is the new state: it ends up in CurrentStateIndex, in the event and in the
    // log line.
    FluidValveInteractCommand(valve, 3, 2, tags.Valve());

    EXPECT_TRUE(valve.IsUsedAtLeastOnce);
    EXPECT_EQ(valve.CurrentStateIndex, 2);
    // Walkability is marked stale before the event goes out, so listeners run when the mark is
    // already set.
    EXPECT_THAT(journal, ElementsAre("walkable stale", "valve event valve 2"));
    EXPECT_THAT(log->Texts(), ElementsAre("DEBUG - COMMAND - FluidValveInteractCommand [Valve] State: 2"));
}

TEST_F(ContentCommands, LeverLockChangesTheLeversRecordAndRefreshesIt) {
    auto lever = Record<ContentTriggerLever>();
    // The command gets only a tag and no record, so the lever's content has to be reachable
    // through neighbours before the call. The pointer is to a local and is good only inside this
    // test.
    neighbours.LeverContent = &lever;

    LevelTriggerLeverLockCommand(tags.Lever(), true);

    EXPECT_TRUE(lever.IsLocked);
    // Locking asks the lever to refresh itself and raises no lever event.
    EXPECT_THAT(journal, ElementsAre("lever RefreshActiveState"));
    EXPECT_THAT(log->Texts(), ElementsAre("DEBUG - COMMAND - LevelTriggerLeverLockCommand"));
}

TEST_F(ContentCommands, WithoutALoadedLevelTheRecordsStillChange) {
    // With no level loaded there is nobody to report to. The command must skip that step and still
    // change the record.
    neighbours.HubLoaded = false;
    auto lever = Record<ContentTriggerLever>();
    LevelTriggerLeverEnableCommand(0, lever, tags.Lever());
    EXPECT_TRUE(lever.IsActivated);
    // The same pull with a level loaded writes "lever event lever on".
    EXPECT_TRUE(journal.empty());
}

}  // namespace ContentCommandsTests
}  // namespace
