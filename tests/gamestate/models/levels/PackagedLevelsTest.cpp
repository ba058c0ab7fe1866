// The levels model over the shipped game data, through the definitions' own lookups.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Resources.h"
#include "gamestate/models/levels/DefinitionsLevelLookups.h"
#include "gamestate/models/levels/LevelsModel.h"
#include "tests/support/LogRecorder.h"

namespace {

// Points the process-wide resources root at STRATA_DATA_DIR for the length of one test and parses
// the definitions afresh, so each test builds its lookups over the same data. The old root is put
// back afterwards, or later tests in the same run would resolve their files against this
// directory.
class PackagedLevelsTest : public testing::Test {
protected:
    void SetUp() override {
        // Read before SetRoot overwrites it; TearDown has no other source for the old root.
        _previousRoot = Engine::Resources::Root();
        Engine::Resources::SetRoot(STRATA_DATA_DIR);
        definitions.Parse();
    }
    void TearDown() override { Engine::Resources::SetRoot(_previousRoot); }

    Definition::Definitions definitions;

private:
    std::filesystem::path _previousRoot;
};

TEST_F(PackagedLevelsTest, DemoLocationCountsChestsAndRanksFromTheGameData) {
    Model::Levels::DefinitionsLevelLookups lookups(definitions);
    // Location 1 lists demo_01 and demo_02 with 24 + 30 tiles; loot area 3 hides a chest.
    LevelsSession stored;
    auto level = std::make_shared<LevelSession>();
    level->LevelName = "demo_02";
    for (int i = 0; i < 6; ++i) {
        // The first tile alone gets loot area 3, so the six removed tiles count as six digs but
        // one chest.
        auto tile = std::make_shared<ContentTile>("t" + std::to_string(i));
        tile->IsRemoved = true;
        tile->LootAreaId = i == 0 ? 3 : 1;
        level->ContentTiles.push_back(tile);
    }
    stored.Levels.push_back(level);
    Model::Levels::LevelsModel levels(stored, lookups);

    EXPECT_EQ(levels.GetTakenChestsCount(1), 1);
    EXPECT_EQ(levels.GetDigTilesInLocation(1), 6);
    EXPECT_EQ(levels.GetLevelRankInLocation(1), 1);  // 6 of 54
    EXPECT_FALSE(levels.IsLocationUnlocked(1));
    EXPECT_EQ(levels.GetLevelNameByLocation(1), "demo_01");
    // Until this call the location answers with demo_01, although the only stored session is for
    // demo_02.
    levels.SetLevelLocationPair("demo_02");
    EXPECT_EQ(levels.GetLevelNameByLocation(1), "demo_02");
}

// A save from a build with other game data: a loot material this build lacks is logged and
// left uncounted; building the levels (at start-up) never fails on it.
TEST_F(PackagedLevelsTest, ALootMaterialTheGameDataLacksIsLoggedAndSkipped) {
    Model::Levels::DefinitionsLevelLookups lookups(definitions);
    LevelsSession stored;
    auto level = std::make_shared<LevelSession>();
    // The explicit length keeps the zero byte inside the name; built from the bare literal, the
    // string would end after the a. The log has to show that byte escaped, as \x00.
    level->LevelName = std::string("a\0b", 3);
    auto unknown = std::make_shared<ContentTile>("t");
    unknown->IsRemoved = true;
    unknown->LootMaterials = std::vector<Definition::MaterialPair>{{0, 0}};
    auto chest = std::make_shared<ContentTile>("c");
    chest->IsRemoved = true;
    chest->LootAreaId = 3;
    level->ContentTiles = {unknown, chest};
    stored.Levels.push_back(level);
    ::Test::LogRecorder log(true);
    // Declared outside the macro so that the model outlives the ASSERT_NO_THROW statement.
    std::unique_ptr<Model::Levels::LevelsModel> levels;
    ASSERT_NO_THROW(levels = std::make_unique<Model::Levels::LevelsModel>(stored, lookups));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("Level 'a\\x00b' tile 't' names game data this build lacks"), std::string::npos)
        << log.Errors()[0];
    auto* model = levels->GetLevel(std::string("a\0b", 3));
    ASSERT_NE(model, nullptr);
    // The tile with the unknown material still counts as dug: two removed tiles, one of them a
    // chest.
    EXPECT_EQ(model->GetTilesDigCount(), 2);
    EXPECT_EQ(model->GetChestsDigCount(), 1);
    ASSERT_TRUE(unknown->LootMaterials);
    EXPECT_EQ(unknown->LootMaterials->size(), 1u) << "the record stays as saved";
}

}  // namespace
