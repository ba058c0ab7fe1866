// A visited level goes through the real container and the save folder and comes back whole.
#include <optional>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "tests/support/PackagedDataFolder.h"
#include "engine/AppData.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "gamestate/definitions/GameDataSessionDefinitions.h"
#include "frame/savegame/SaveLoadManager.h"
#include "gamestate/models/SaveParts.h"
#include "gamestate/models/Models.h"

namespace {

class LevelsSaveStorage : public testing::Test {
protected:
    void SetUp() override {
        _data.emplace("strata-levels-save-");
        _folder = _data->path();
        definitions = std::make_shared<Definition::Definitions>();
        definitions->Parse();
    }
    void TearDown() override {
        _data.reset();
    }

    std::unique_ptr<Models> Load() {
        GameDataSessionDefinitions sessionDefinitions(*definitions);
        return std::make_unique<Models>(GameSaves::LoadModelData(sessionDefinitions), definitions);
    }

    std::shared_ptr<Definition::Definitions> definitions;
    std::optional<TestSupport::PackagedDataFolder> _data;
    std::filesystem::path _folder;

private:
};

TEST_F(LevelsSaveStorage, AVisitedLevelIsSavedToItsOwnFileAndRestored) {
    auto models = Load();
    auto& levels = *models->LevelsModel;
    levels.CurrentLevelName = "demo_02";
    levels.LastVisitedLevelName = "demo_02";
    levels.StartLevel("demo_02");
    auto& level = *levels.CurrentLevel;
    level.Init(3, 2);
    auto tile = std::make_shared<ContentTile>(std::string("tile-a"));
    tile->IsRemoved = true;
    tile->TileX = 1;
    level.RegisterContent(tile);
    level.AddToLootedMaterials(100, 7);

    GameSaves::SetModelsSource([&models] { return models.get(); });
    SaveLoadManager::SaveModelDataInstant(SaveGameConfig());
    GameSaves::SetModelsSource(nullptr);
    EXPECT_TRUE(std::filesystem::is_regular_file(_folder / "savegame" / "levels" / "demo_02"));

    auto restored = Load();
    auto* again = restored->LevelsModel->GetLevel("demo_02");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(restored->LevelsModel->LastVisitedLevelName, "demo_02");
    auto saved = restored->LevelsModel->Export();
    ASSERT_EQ(saved->Levels.size(), 1u);
    const auto& record = *saved->Levels.front();
    ASSERT_EQ(record.ContentTiles.size(), 1u);
    EXPECT_EQ(record.ContentTiles.front()->UID, "tile-a");
    EXPECT_TRUE(record.ContentTiles.front()->IsRemoved);
    EXPECT_EQ(record.ContentTiles.front()->TileX, 1);
    ASSERT_EQ(record.LootedMaterials.size(), 1u);
    EXPECT_EQ(record.LootedMaterials.front(), Definition::MaterialPair(100, 7));
    EXPECT_EQ(record.HeightMap.size(), 6u) << "the 3 x 2 height map";
}

}  // namespace
