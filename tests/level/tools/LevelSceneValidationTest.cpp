// Every packaged level passes the scene validation; a faulty scene names each of its faults.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/GameBoot.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "gamestate/definitions/Definitions.h"
#include "level/tools/LevelSceneValidation.h"
#include "tests/support/LogRecorder.h"

namespace {

// Runs the scene validation on scenes loaded by the engine. The resource root, the runtime, the
// loaded scenes and the template cache are shared by the whole process, so each test starts from a
// reset state and puts the packaged root back when it ends.
class LevelSceneValidation : public testing::Test {
protected:
    void SetUp() override {
        Game::Boot();
        Engine::Resources::SetRoot(STRATA_DATA_DIR);
        // Parsed while the packaged root is set. Tests that later switch the root to the fixtures
        // still look level names up in the packaged game data.
        definitions.Parse();
        Reset();
    }
    void TearDown() override {
        Reset();
        Engine::Resources::SetRoot(STRATA_DATA_DIR);
    }
    // The template cache goes together with the scenes, so that nothing loaded under one root is
    // still there after a test switches to another.
    static void Reset() {
        Engine::Runtime::Reset();
        Engine::SceneManager::Reset();
        Engine::Templates::ClearCache();
    }
    std::vector<std::string> Validate(const std::string& key) {
        Engine::Scene* scene = Engine::SceneManager::LoadScene(key);
        // A scene that cannot be loaded becomes an entry in the list, so a comparison with the
        // expected problems fails with the key in its message.
        if (scene == nullptr) return {"cannot load " + key};
        auto problems = Game::Level::Tools::ValidateLevelScene(*scene, [this](const std::string& level) {
            return definitions.GetLocationDefinitionByLevelName(level) != nullptr;
        });
        // Comes after the validation, which still needs the scene, and lets a test validate one
        // scene after another. The problems are plain strings and outlive it.
        Reset();
        return problems;
    }

    Definition::Definitions definitions;
    ::Test::LogRecorder recorder{true};
};

TEST_F(LevelSceneValidation, EveryPackagedLevelIsSoundAndHasItsGraphicsCompanion) {
    const std::filesystem::path folder = std::filesystem::path(STRATA_DATA_DIR) / "Scenes" / "Levels";
    int levels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().stem().string();
        // The stem of "demo_01__graphics.json" is "demo_01__graphics"; such companions are no
        // levels themselves and are only checked for existence, from their level's side.
        if (name.ends_with("__graphics")) continue;
        ++levels;
        SCOPED_TRACE(name);
        for (const auto& problem : Validate("Levels/" + name)) ADD_FAILURE() << problem;
        EXPECT_TRUE(std::filesystem::exists(folder / (name + "__graphics.json")));
        EXPECT_NE(definitions.GetLocationDefinitionByLevelName(name), nullptr) << "a level of the game data";
    }
    // Without a lower bound the test would pass on an empty folder, since the loop would check
    // nothing.
    EXPECT_GE(levels, 3);
}

TEST_F(LevelSceneValidation, AFaultySceneNamesEachFault) {
    Engine::Resources::SetRoot(std::filesystem::path(STRATA_FIXTURES_DIR) / "levels");
    // The whole list is compared, so order and wording count, and an extra problem fails the test
    // too. A repeated UID is reported once, on the later piece, and names the earlier one. 'Blank'
    // is reported for its two empty fields but not also as leading to an unknown level.
    const std::vector<std::string> expected = {
        "faulty: blank UID on 'Nameless' [Game.Level.Components.LevelTileBehaviour]",
        "faulty: UID 'same' of 'Second' [Game.Level.Components.LevelDoorBehaviour] is also on 'First' "
        "[Game.Level.Components.LevelTileBehaviour]",
        "faulty: 'Astray' [Game.Level.Components.LevelTileBehaviour] stands off the grid at (2, 0)",
        "faulty: empty EntranceToLevel on 'Blank' [Game.Level.Components.LevelEntranceBehaviour]",
        "faulty: empty EntranceId on 'Blank' [Game.Level.Components.LevelEntranceBehaviour]",
        "faulty: entrance 'Nowhere' [Game.Level.Components.LevelEntranceBehaviour] leads to 'demo_99', which is no "
        "level of the game data",
    };
    EXPECT_EQ(Validate("Levels/faulty"), expected);
    EXPECT_EQ(Validate("Levels/gridless"),
              (std::vector<std::string>{"gridless: has no \"Grid\" under 'Level_gridless'"}));
}

// Such pieces would never work, yet still count on their tiles.
TEST_F(LevelSceneValidation, PiecesWithoutTheirContentRecordAreNamed) {
    Engine::Resources::SetRoot(std::filesystem::path(STRATA_FIXTURES_DIR) / "levels");
    const std::vector<std::string> expected = {
        "contentless: no Content record on 'Lever' [Game.Level.Components.LevelTriggerLeverBehaviour]",
        "contentless: no Content record on 'Condition' [Game.Level.Components.LevelConditionBehaviour]",
        "contentless: no Content record on 'Plate' [Game.Level.Components.LevelTriggerFloorBehaviour]",
    };
    EXPECT_EQ(Validate("Levels/contentless"), expected);
}

TEST_F(LevelSceneValidation, PuzzlePiecesNeedTheirHoldersAndLists) {
    Engine::Resources::SetRoot(std::filesystem::path(STRATA_FIXTURES_DIR) / "levels");
    // One piece can have several faults: 'Valve' is listed for its missing holder and again for
    // asking for fluid state 2 when it has just one.
    const std::vector<std::string> expected = {
        "faulty_puzzles: BeamHolder of 'Mirror' [Game.Level.Components.LevelLaserMirrorBehaviour] must be an "
        "unturned child of the piece",
        "faulty_puzzles: fluid valve 'Valve' [Game.Level.Components.LevelFluidValveBehaviour] has no FluidHolder",
        "faulty_puzzles: fluid valve 'Valve' [Game.Level.Components.LevelFluidValveBehaviour] has no fluid state 2 "
        "among its 1",
        "faulty_puzzles: fluid 'Water' [Game.Level.Components.LevelFluidBehaviour] is under no valve's FluidHolder",
        "faulty_puzzles: decoration 'Boat' [Game.Level.Components.LevelDecorationBehaviour] state 0 follows a path "
        "without waypoints",
    };
    EXPECT_EQ(Validate("Levels/faulty_puzzles"), expected);
}

}  // namespace
