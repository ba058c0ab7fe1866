// A visited level goes through the real container and the save folder and comes back whole.
#include <optional>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>

#include "tests/support/PackagedDataFolder.h"
#include "engine/AppData.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "frame/services/ServiceTable.h"
#include "gamestate/definitions/GameDataSessionDefinitions.h"
#include "gamestate/models/SaveLoadManager.h"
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
        return std::make_unique<Models>(SaveLoadManager::LoadModelData(sessionDefinitions), definitions);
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

    {
        ModelsSaveSources saves([&models] { return models.get(); });
        ScopedService<ISaveSourceProvider> installed(&saves);
        SaveLoadManager::SaveModelDataInstant(SaveGameConfig());
    }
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

// A level's file is written again only when the level may have changed: it is being played,
// or scene objects hold its records (and once more after they let go); otherwise the stored
// file is carried over.
TEST_F(LevelsSaveStorage, OnlyLevelsThatMayHaveChangedAreWrittenAgain) {
    auto models = Load();
    auto& levels = *models->LevelsModel;
    auto visit = [&](const std::string& name, int tileX) {
        levels.StartLevel(name);
        levels.CurrentLevel->Init(3, 2);
        auto tile = std::make_shared<ContentTile>("tile-" + name);
        tile->TileX = tileX;
        levels.CurrentLevel->RegisterContent(tile);
        return tile;
    };
    auto held = visit("demo_01", 1);  // its scene object is still there
    visit("demo_02", 2);
    levels.StartLevel("demo_03");
    levels.CurrentLevel->Init(3, 2);

    auto inode = [&](const char* generation, const char* level) {
        struct stat st {};
        return ::stat((_folder / generation / "levels" / level).c_str(), &st) == 0 ? st.st_ino : 0;
    };
    // Whether each level's file is the previous generation's, in the order demo_01..03.
    auto carried = [&] {
        std::string out;
        for (const char* level : {"demo_01", "demo_02", "demo_03"})
            out += inode("savegame", level) == inode("savegame.previous", level) ? 'C' : 'W';
        return out;
    };
    ModelsSaveSources saves([&models] { return models.get(); });
    std::optional<ScopedService<ISaveSourceProvider>> installed(std::in_place, &saves);
    SaveLoadManager::SaveModelDataInstant(SaveGameConfig());
    held->TileX = 5;
    SaveLoadManager::SaveModelDataInstant(SaveGameConfig());
    EXPECT_EQ(carried(), "WCW");
    held.reset();
    SaveLoadManager::SaveModelDataInstant(SaveGameConfig());
    EXPECT_EQ(carried(), "WCW") << "written once more after its objects let go";
    SaveLoadManager::SaveModelDataInstant(SaveGameConfig());
    EXPECT_EQ(carried(), "CCW");
    levels.ClearCurrentLevel();
    SaveLoadManager::SaveModelDataInstant(SaveGameConfig());
    EXPECT_EQ(carried(), "CCW");
    SaveLoadManager::SaveModelDataInstant(SaveGameConfig());
    EXPECT_EQ(carried(), "CCC");
    installed.reset();

    auto restored = Load()->LevelsModel->Export();
    ASSERT_EQ(restored->Levels.size(), 3u);
    for (const auto& level : restored->Levels) {
        ASSERT_EQ(level->ContentTiles.size(), level->LevelName == "demo_03" ? 0u : 1u) << *level->LevelName;
        const int expected = level->LevelName == "demo_01" ? 5 : 2;
        for (const auto& tile : level->ContentTiles) EXPECT_EQ(tile->TileX, expected) << *level->LevelName;
    }
}

}  // namespace
