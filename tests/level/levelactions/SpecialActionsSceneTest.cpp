// The special and set-up actions of the packaged demo_04 through the game's own scene flow:
// the loot area set-up (and a later run whose save holds older loot records), the laser
// sensor's two actions, the trigger floor's platform and the dug chest tile's watcher.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/SceneManager.h"
#include "gamestate/commands/level/PlayerDigTileCommand.h"
#include "gamestate/models/Models.h"
#include "level/components/LevelDoorBehaviour.h"
#include "level/components/LevelTileBehaviour.h"
#include "level/core/LevelManager.h"
#include "level/draggables/LevelDraggableBehaviour.h"
#include "level/lasers/LevelLaserBeamSenzorBehaviour.h"
#include "tests/level/LevelFlowFixture.h"

namespace GameFlow {
namespace {

using Game::Level::Components::LevelDoorBehaviour;
using Game::Level::Components::LevelTileBehaviour;

// Shared helpers for the demo_04 tests. They look parts up by object name and read the content
// record behind each component, so a check sees the game's state and not what is drawn.
// RunToDemo04 comes first in each test, because the lookups need the loaded level.
class SpecialActionsScene : public LevelFlowTest {
protected:
    void RunToDemo04() { EnterLevel("demo_04"); }
    // Gives -1 for a name that finds no tile, so a misspelt name fails the comparison instead of
    // crashing on a null pointer.
    static int LootAreaOf(const std::string& tile) {
        auto* t = Named<LevelTileBehaviour>(tile);
        return t ? t->Content->LootAreaId : -1;
    }
    // A missing door also reads as closed. The tests therefore follow each "still closed" check
    // with a later check that the same door has opened, which a wrong name could not pass.
    static bool IsOpened(const std::string& door) {
        auto* d = Named<LevelDoorBehaviour>(door);
        return d != nullptr && d->Content->IsOpened;
    }
    // Does a whole dig in one call: the command works on the tile's record with the tile's own
    // energy, then the progress is driven from 0 to 1 on the component. The ASSERT leaves this
    // helper only; the calling test goes on after it.
    void Dig(const std::string& name) {
        auto* tile = Named<LevelTileBehaviour>(name);
        ASSERT_NE(tile, nullptr) << name;
        const int x = static_cast<int>(tile->transform()->position().x);
        // The level's y is the world's z; the world's y is height.
        const int y = static_cast<int>(tile->transform()->position().z);
        Commands::Level::PlayerDigTileCommand(x, y, *tile->Content, tile->GetEnergy(), true);
        tile->SetDiggingProgress(0.0f, false);
        tile->SetDiggingProgress(1.0f, false);
        Step();
    }
    // Sets LootAreaId of every record with that UID in a saved level; how many it changed.
    static int EditSavedRecord(nlohmann::json& node, const std::string& uid, int lootAreaId) {
        int edited = 0;
        if (node.is_object() && node.contains("UID") && node["UID"] == uid) {
            node["LootAreaId"] = lootAreaId;
            ++edited;
        }
        // The guard is needed: a range-for over a plain JSON value such as a number visits that
        // value itself, so the recursion would not end.
        if (node.is_structured())
            for (auto& value : node) edited += EditSavedRecord(value, uid, lootAreaId);
        return edited;
    }
};

TEST_F(SpecialActionsScene, TheLootAreaSetupMarksTheUpperTilesAndALaterRunKeepsTheSavedRecords) {
    RunToDemo04();
    EXPECT_EQ(CountOf("DEBUG - LEVEL ACTION SETUP - 'LootArea_Upper' [Game.Level.LevelActions.LevelActionSetupLootArea] "
                      "executed."),
              1);
    for (const char* tile : {"Tile_8_3", "Tile_9_3", "Tile_9_1"}) EXPECT_EQ(LootAreaOf(tile), 5) << tile << ": the first id";
    EXPECT_EQ(LootAreaOf("Tile_8_6"), 1) << "a tile the set-up does not list keeps its own";
    auto& records = AppContext::Models->LevelsModel->CurrentLevel->CachedContents;
    // Checked first because looking up a missing key with [] would add an empty entry, and the
    // next line would then dereference null.
    ASSERT_TRUE(records.count("demo_04-U-9-3"));
    EXPECT_EQ(std::dynamic_pointer_cast<ContentTile>(records["demo_04-U-9-3"])->LootAreaId, 5) << "registered with the id";

    // The level's save, edited as one written before the set-up gave this tile its area.
    Engine::Application::SetPaused(true);
    int edited = 0;
    for (const auto& file : std::filesystem::directory_iterator(SaveFile(Constants::SRC_SAVEGAME_LEVELS_DIR))) {
        std::ifstream in(file.path());
        auto json = nlohmann::json::parse(in);
        // Closed before the same path is opened for writing below.
        in.close();
        edited += EditSavedRecord(json, "demo_04-U-9-3", 2);
        // The temporary stream truncates the file, writes it and closes it at the end of the
        // statement, so the new run reads finished files.
        std::ofstream(file.path()) << json.dump();
    }
    // With 0 edits the checks after the restart would prove nothing about saved records.
    ASSERT_EQ(edited, 1);

    FreshRun();
    ASSERT_TRUE(StepUntil([] { return Ready("demo_04"); })) << "the run goes on in the level visited last";
    EXPECT_EQ(CountOf("DEBUG - LEVEL ACTION SETUP - 'LootArea_Upper'"), 1) << "the set-up ran again";
    EXPECT_EQ(LootAreaOf("Tile_9_3"), 2) << "the saved record wins";
    EXPECT_EQ(LootAreaOf("Tile_8_3"), 5) << "saved with the set-up's id";
    EXPECT_EQ(LootAreaOf("Tile_9_1"), 5);
}

TEST_F(SpecialActionsScene, DiggingFreesTheBeamForTheSensorAndTheChestTileOpensTheCellar) {
    RunToDemo04();
    auto* senzor = Named<Game::Level::Components::LevelLaserBeamSenzorBehaviour>("LaserSenzor_3_1");
    ASSERT_NE(senzor, nullptr);
    EXPECT_FALSE(senzor->IsActivatedByBeam()) << "Tile_4_1 stops the beam";
    EXPECT_FALSE(IsOpened("LaserDoor_3_2"));
    EXPECT_FALSE(IsOpened("VaultDoor_3_0"));

    Dig("Tile_4_1");
    EXPECT_TRUE(senzor->IsActivatedByBeam());
    EXPECT_TRUE(IsOpened("LaserDoor_3_2")) << "by the beam's colour";
    EXPECT_TRUE(IsOpened("VaultDoor_3_0")) << "by the combination that takes any colour";
    EXPECT_EQ(CountOf("DEBUG - LEVEL ACTION - 'OpenLaserDoor'"), 1);
    EXPECT_EQ(CountOf("DEBUG - LEVEL ACTION - 'OpenVaultDoor'"), 1);

    EXPECT_FALSE(IsOpened("CellarDoor_6_0"));
    // A control: digging some tile is not enough, it has to be the one the watcher names.
    Dig("Tile_7_5");
    EXPECT_FALSE(IsOpened("CellarDoor_6_0")) << "another tile";
    Dig("ChestTile_7_3");
    EXPECT_TRUE(IsOpened("CellarDoor_6_0"));
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(SpecialActionsScene, TheBlockOnThePlateOpensTheMainDoor) {
    RunToDemo04();
    auto* block = Named<Game::Level::Components::LevelDraggableBehaviour>("Block_1_3");
    ASSERT_NE(block, nullptr);
    EXPECT_FALSE(IsOpened("Door_4_5"));
    block->transform()->SetPosition({1.0f, 0.0f, 2.0f});
    // The test sets the transform directly, so it has to report the move to the hub itself for the
    // plate to notice the block.
    Hub()->OnActorMoved(block);
    EXPECT_TRUE(IsOpened("Door_4_5"));
    EXPECT_EQ(CountOf("DEBUG - LEVEL ACTION - 'OpenMainDoor'"), 1);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace GameFlow
