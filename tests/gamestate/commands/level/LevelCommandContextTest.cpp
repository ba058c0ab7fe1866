// The level commands given a context change its records and reach its neighbours and models,
// never the running game's.
#include <gtest/gtest.h>

#include "gamestate/commands/CommandModels.h"
#include "gamestate/commands/level/ContentCommands.h"
#include "gamestate/commands/level/DraggableCommands.h"
#include "gamestate/commands/level/LaserCommands.h"
#include "gamestate/commands/level/LevelDataChangeTileHeightCommand.h"
#include "gamestate/commands/level/PlayerMoveCommand.h"
#include "gamestate/commands/level/StateCommands.h"
#include "gamestate/commands/level/TriggerCommands.h"
#include "tests/gamestate/commands/level/LevelCommandsTestSupport.h"

namespace {
namespace LevelCommandContextTests {

using namespace LevelCommandsTest;
using namespace Commands::Level;
using testing::ElementsAre;

// Holds two complete sets of game state: the base fixture's set, reachable through AppContext, and
// a second one that is handed to the commands as their context. Each set has its own models,
// neighbours and journal, so a command that reaches for the wrong one leaves a trace in a place
// the tests check.
class LevelCommandContext : public LevelCommandsFixture {
protected:
    void SetUp() override {
        LevelCommandsFixture::SetUp();
        Start("lv_twenty", {});
        // The second set of models does not go through Start, so the same steps are done by hand
        // in the same order: name, StartLevel, then Init on the level that is now current. Listen
        // is not run for this set, so ownJournal receives the fake's calls and no event lines.
        own.LevelsModel->CurrentLevelName = "lv_ten";
        own.LevelsModel->StartLevel("lv_ten");
        own.LevelsModel->CurrentLevel->Init(4, 3);
    }

    // The order of these members matters, because C++ initialises them as declared: the models
    // take the sessions and definitions, the fake keeps a reference to ownJournal, and the context
    // is built from all of them.
    Sessions ownSessions;
    std::shared_ptr<Definition::Definitions> ownDefinitions = LoadDefinitions();
    Models own{ownSessions, ownDefinitions};
    std::vector<std::string> ownJournal;
    FakeNeighbours ownNeighbours{ownJournal};
    const Commands::CommandContext context{own, *ownDefinitions, ownNeighbours, DateTime::MinValue()};
};

TEST_F(LevelCommandContext, CommandsReachTheNeighboursOfTheirContext) {
    ContentDoor door("door");
    DoorInteractCommand(context, door);
    ContentTileBlocker blocker("blocker");
    BlockerChangedCommand(context, blocker, false);
    ContentNPC npc("npc");
    NPCMoveCommand(context, 1, 1, npc);
    ContentDraggable crate("crate");
    DraggableMoveCommand(context, 0, 0, 0, 1, crate, nullptr);
    ContentDraggable other("other");
    // The move above left the crate on (0, 1), which is why the swap names that tile as its first;
    // the swap then brings it to (2, 2), hence TileY 2 below.
    DraggableSwapCommand(context, {0, 1}, {2, 2}, crate, other);
    ContentLaserMirror mirror("mirror");
    ContentPlayer pusher("pusher");
    LaserMoveCommand(context, 1, 0, 2, 0, mirror, pusher);
    ContentFluid fluid("fluid");
    FluidChangeCommand(context, fluid, 0, 0.5f);
    ContentFluidValve valve("valve");
    FluidValveInteractCommand(context, valve, 0, 1, tags.Valve());
    ContentTriggerLever lever("lever");
    LevelTriggerLeverEnableCommand(context, 0, lever, tags.Lever());
    // The enable command is given the lever's content directly, but the lock command gets just the
    // component and has to ask the neighbours for the content. The fake answers null until this is
    // set.
    ownNeighbours.LeverContent = &lever;
    LevelTriggerLeverLockCommand(context, tags.Lever(), true);
    ContentTriggerFloor floor("floor");
    LevelTriggerFloorActivateCommand(context, floor, true, tags.Floor());
    ContentDecoration decoration("decoration");
    DecorationSetStateCommand(context, decoration, 1, tags.Decoration());
    NPCSetStateCommand(context, tags.Npc(), npc, 2);

    EXPECT_TRUE(door.IsOpened);
    EXPECT_FALSE(blocker.IsBlockerActive);
    EXPECT_EQ(crate.TileY, 2);
    EXPECT_EQ(mirror.TileX, 2);
    EXPECT_FLOAT_EQ(fluid.FluidHeight, 0.5f);
    EXPECT_EQ(valve.CurrentStateIndex, 1);
    EXPECT_TRUE(lever.IsActivated);
    EXPECT_TRUE(lever.IsLocked);
    EXPECT_TRUE(floor.IsActivated);
    EXPECT_EQ(decoration.StateIndex, 1);
    EXPECT_EQ(npc.StatesIndex, 2);
    // Door, blocker, NPC move, drag, swap, laser move, fluid and valve mark the walkable map stale.
    std::vector<std::string> expected(8, "walkable stale");
    expected.insert(expected.end(), {"lever RefreshActiveState", "decoration state 1", "refresh decoration animated",
                                     "npc OnChangeState", "npc state 2"});
    EXPECT_EQ(ownJournal, expected);
    EXPECT_TRUE(journal.empty()) << "the running game's neighbours are not asked";
}

TEST_F(LevelCommandContext, TileHeightsAndEntrancesChangeTheModelsOfTheContext) {
    // The fake hands out this entrance for tile (3, 0) alone, so the player's step from (2, 0) to
    // (3, 0) is what leads to the other level.
    ownNeighbours.Entrance = std::make_shared<ContentEntrance>("door");
    ownNeighbours.Entrance->EntranceId = "north";
    ownNeighbours.Entrance->EntranceToLevel = "lv_twenty";
    ownNeighbours.EntranceX = 3;
    ownNeighbours.EntranceY = 0;
    ContentPlayer player("player");

    // Index 5 is tile (1, 1) of the 4-wide level: 1 * 4 + 1.
    LevelDataChangeTileHeightCommand(context, {5}, {2.0f});
    PlayerMoveCommand(context, 2, 0, 3, 0, player);

    EXPECT_FLOAT_EQ(own.LevelsModel->CurrentLevel->HeightMap[5], 2.0f);
    EXPECT_EQ(own.LevelsModel->LastLevelId, "lv_ten");
    EXPECT_EQ(own.LevelsModel->LastLevelEntranceId, "north");
    EXPECT_EQ(own.LevelsModel->CurrentLevelName, "lv_twenty");
    // The fake merely writes down the request to start a level, so the new CurrentLevelName
    // checked above was set by the command's side and not by the fake.
    EXPECT_THAT(ownJournal, ElementsAre("walkable stale", "heights changed", "actor moved (none)",
                                        "start level lv_twenty save=yes puzzle=-1"));

    EXPECT_FLOAT_EQ(Level().HeightMap[5], 0.0f) << "the running game's level is untouched";
    EXPECT_EQ(levels->CurrentLevelName, "lv_twenty");
    EXPECT_EQ(levels->LastLevelId, "");
    EXPECT_TRUE(journal.empty());
}

}  // namespace LevelCommandContextTests
}  // namespace
