/*
 * Runs the level commands for decoration state, NPC state, tile heights and player moves against a
 * started level, then compares what they left behind. Inputs that a command looks up, such as the
 * state point, the actions to run or the entrance, are set on the fixture's neighbours before the
 * call. Side effects land in one shared journal, so a single comparison proves both what happened
 * and in which order. The log is checked apart from it, because an empty action or a bad tile
 * shows up there and not in the journal.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "gamestate/commands/level/LevelDataChangeTileHeightCommand.h"
#include "gamestate/commands/level/PlayerMoveCommand.h"
#include "gamestate/commands/level/StateCommands.h"
#include "tests/gamestate/commands/level/LevelCommandsTestSupport.h"

namespace {
namespace StateCommandsTests {

using namespace LevelCommandsTest;
using namespace Commands::Level;
using testing::ElementsAre;

// Writes its run into the same journal as the other side effects, which makes its place among them
// testable. Journal is dereferenced unchecked, so it must be set before Execute.
class RecordingAction : public Game::Level::LevelActions::LevelActionBase {
public:
    std::vector<std::string>* Journal = nullptr;
    void Execute() override { Journal->push_back("action " + name()); }
};

class StateCommands : public LevelCommandsFixture {
protected:
    // The base set-up comes first, then the level starts. The exact journals and logs expected
    // below hold nothing from this start, so both must be empty when it ends.
    void SetUp() override {
        LevelCommandsFixture::SetUp();
        Start("lv_twenty", {});
    }
    // The name goes to a new game object, and the component reports it back through name():
    // Action("A") journals "action A".
    Engine::Handle<Game::Level::LevelActions::LevelActionBase> Action(const std::string& name) {
        auto* action = Engine::GameObject::Create(name)->AddComponent<RecordingAction>();
        action->Journal = &journal;
        return Engine::Handle<Game::Level::LevelActions::LevelActionBase>(action);
    }
};

TEST_F(StateCommands, DecorationMovesToItsStatePointShowsItRunsItsActionsThenTells) {
    ContentDecoration content("deco");
    content.Description = "Bridge";
    // TileY comes from the third coordinate: 3.5 becomes 4, while the 1 in the middle leaves no
    // trace in the tile.
    neighbours.StatePoint = Engine::Vector3(2.5f, 1, 3.5f);
    // The null sits between two real actions to prove that an empty one is skipped and the next
    // still runs.
    neighbours.StateActions = {Action("A"), nullptr, Action("B")};

    DecorationSetStateCommand(content, 2, tags.Decoration());

    EXPECT_EQ(content.StateIndex, 2);
    // Halves go to the even neighbour.
    EXPECT_EQ(content.TileX, 2);
    EXPECT_EQ(content.TileY, 4);
    // "walkable stale" belongs to the change of tile; the next test has no point and lacks it. The
    // event comes last, after the actions have run.
    EXPECT_THAT(journal, ElementsAre("decoration state 2", "walkable stale", "refresh decoration animated", "action A",
                                     "action B", "decoration event decoration 2"));
    EXPECT_THAT(log->Texts(), ElementsAre("DEBUG - COMMAND - DecorationSetStateCommand [Bridge]",
                                          "You have empty Action in Commands.Level.DecorationSetStateCommand"));
    // The empty action is reported but does not stop the command.
    EXPECT_EQ(log->Errors().size(), 1u);
}

TEST_F(StateCommands, DecorationStateWithoutAPointKeepsItsTile) {
    ContentDecoration content("deco");
    content.TileX = 1;
    content.TileY = 1;

    // No StatePoint is set here, so only the state, the refresh and the event remain.
    DecorationSetStateCommand(content, 1, tags.Decoration());

    EXPECT_EQ(content.TileX, 1);
    EXPECT_EQ(content.TileY, 1);
    EXPECT_THAT(journal, ElementsAre("decoration state 1", "refresh decoration animated", "decoration event decoration 1"));
}

TEST_F(StateCommands, NpcTakesTheStateRunsItsSwitchActionsThenTells) {
    ContentNPC content("npc");
    neighbours.StateActions = {Action("Greet"), nullptr};

    NPCSetStateCommand(tags.Npc(), content, 3);

    EXPECT_EQ(content.StatesIndex, 3);
    // OnChangeState is journalled before the new state, and the actions run once the state is in
    // place.
    EXPECT_THAT(journal, ElementsAre("npc OnChangeState", "npc state 3", "action Greet", "npc event npc 3"));
    EXPECT_THAT(log->Texts(), ElementsAre("DEBUG - COMMAND - NPCSetStateCommand [3]",
                                          "You have empty Action in Commands.Level.NPCSetStateCommand"));
}

TEST_F(StateCommands, SettingTheStateItIsInChangesNothingButTheLogLine) {
    ContentDecoration decoration("deco");
    decoration.StateIndex = 1;
    ContentNPC npc("npc");
    npc.StatesIndex = 2;
    // An action is on offer, so a command that failed to stop early would journal "action A".
    neighbours.StateActions = {Action("A")};

    DecorationSetStateCommand(decoration, 1, tags.Decoration());
    NPCSetStateCommand(tags.Npc(), npc, 2);

    EXPECT_TRUE(journal.empty());
    EXPECT_THAT(log->Texts(), ElementsAre("DEBUG - COMMAND - DecorationSetStateCommand []",
                                          "DEBUG - COMMAND - NPCSetStateCommand [2]"));
}

TEST_F(StateCommands, StateCommandsOutsideALoadedLevelRaiseNoEvent) {
    // Only the closing event depends on this flag; compared with the NPC test above, the state
    // change and OnChangeState still happen.
    neighbours.HubLoaded = false;
    ContentNPC npc("npc");
    NPCSetStateCommand(tags.Npc(), npc, 1);
    EXPECT_EQ(npc.StatesIndex, 1);
    EXPECT_THAT(journal, ElementsAre("npc OnChangeState", "npc state 1"));
}

TEST_F(StateCommands, TileHeightsChangeInTheMapAndTheGridAndObjectsFollow) {
    // Tile 5 already has its target height, so of the two pairs below only tile 6 differs. The
    // command still passes on both ids and both heights.
    Level().ChangeGridPointHeight(5, 1.0f, "test");

    LevelDataChangeTileHeightCommand({5, 6}, {1.0f, 2.0f});

    EXPECT_FLOAT_EQ(Level().HeightMap[5], 1.0f);
    EXPECT_FLOAT_EQ(Level().HeightMap[6], 2.0f);
    // Tile 6 is the node at (2, 1), as in rows of four: 1 * 4 + 2 = 6.
    EXPECT_FLOAT_EQ(Level().GetNode(2, 1)->GetZ(), 2.0f);
    EXPECT_THAT(journal, ElementsAre("walkable stale", "heights changed", "actor moved (none)"));
    EXPECT_THAT(neighbours.ChangedTileIds, ElementsAre(5, 6));
    EXPECT_THAT(neighbours.ChangedHeights, ElementsAre(1.0f, 2.0f));
    EXPECT_THAT(log->Texts(), ElementsAre("DEBUG - COMMAND - LevelDataChangeTileHeightCommand"));
}

TEST_F(StateCommands, TileHeightsAlreadyThereChangeNothing) {
    Level().ChangeGridPointHeight(5, 1.0f, "test");
    // Tile 5 was just raised to 1 and tile 0 is still at 0, so no pair differs and nobody is told.
    LevelDataChangeTileHeightCommand({5, 0}, {1.0f, 0.0f});
    EXPECT_TRUE(journal.empty());
}

TEST_F(StateCommands, ATileOffTheMapIsLoggedAndSkipped) {
    // The map has 12 heights, ids 0 to 11, so 12 is the first id past its end. It comes first in
    // the list to show that tile 1 is still handled.
    LevelDataChangeTileHeightCommand({12, 1}, {3.0f, 4.0f});

    EXPECT_FLOAT_EQ(Level().HeightMap[1], 4.0f);
    EXPECT_EQ(Level().HeightMap.size(), 12u);
    EXPECT_THAT(journal, ElementsAre("walkable stale", "heights changed", "actor moved (none)"));
    EXPECT_EQ(log->Texts().size(), 2u);
}

TEST_F(StateCommands, UnevenListsChangeOnlyThePairedTiles) {
    // Tile 2 has no height to go with it and keeps 0; the mismatch costs one error line, not the
    // whole command.
    LevelDataChangeTileHeightCommand({1, 2}, {4.0f});

    EXPECT_FLOAT_EQ(Level().HeightMap[1], 4.0f);
    EXPECT_FLOAT_EQ(Level().HeightMap[2], 0.0f);
    EXPECT_EQ(log->Errors().size(), 1u);
}

TEST_F(StateCommands, PlayerMoveOntoATileWithoutAnEntranceOnlyMovesTheRecord) {
    ContentPlayer player("player");
    levels->LastLevelId = "before";

    // The second pair of numbers is the destination and becomes the player's tile. No entrance is
    // set, so the level record must stay as it was.
    PlayerMoveCommand(0, 0, 1, 2, player);

    EXPECT_EQ(player.TileX, 1);
    EXPECT_EQ(player.TileY, 2);
    EXPECT_EQ(levels->LastLevelId, "before");
    EXPECT_EQ(levels->CurrentLevelName, "lv_twenty");
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log->Texts().empty());
}

TEST_F(StateCommands, PlayerMoveOntoAnEntranceStartsItsLevelWithASave) {
    ContentPlayer player("player");
    neighbours.Entrance = std::make_shared<ContentEntrance>("door");
    neighbours.Entrance->EntranceId = "north";
    neighbours.Entrance->EntranceToLevel = "lv_ten";
    // The entrance lies on the destination (3, 0) of the move below, not on the tile (2, 0) being
    // left.
    neighbours.EntranceX = 3;
    neighbours.EntranceY = 0;

    PlayerMoveCommand(2, 0, 3, 0, player);

    EXPECT_EQ(player.TileX, 3);
    // The level being left becomes the last level, and the entrance's target becomes the current
    // one.
    EXPECT_EQ(levels->LastLevelId, "lv_twenty");
    EXPECT_EQ(levels->LastLevelEntranceId, "north");
    EXPECT_EQ(levels->CurrentLevelName, "lv_ten");
    EXPECT_THAT(journal, ElementsAre("start level lv_ten save=yes puzzle=-1"));
}

}  // namespace StateCommandsTests
}  // namespace
