// A visited level goes through the real container and the save folder and comes back whole.
#include <optional>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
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

// Gives each test its own data folder and parsed definitions. The folder is an optional so that
// SetUp can create it and TearDown can remove it at a fixed point. It is created before Parse,
// which is given no path of its own.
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

    // Stands for a restart of the game: each call builds new models from what is stored, sharing
    // nothing with earlier ones but the definitions. A test therefore has to save before it calls
    // this again, or its changes are not seen.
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
    // A size of 3 by 2 gives the height map the 6 entries checked at the end.
    level.Init(3, 2);
    auto tile = std::make_shared<ContentTile>(std::string("tile-a"));
    tile->IsRemoved = true;
    tile->TileX = 1;
    level.RegisterContent(tile);
    level.AddToLootedMaterials(100, 7);

    {
        // The provider is declared before the scope that installs it, so it is destroyed after it
        // and stays valid while installed. The save call below is handed no source, so it depends
        // on this service.
        ModelsSaveSources saves([&models] { return models.get(); });
        ScopedService<ISaveSourceProvider> installed(&saves);
        SaveLoadManager::SaveModelDataInstant(SaveGameConfig());
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(_folder / "savegame" / "levels" / "demo_02"));

    auto restored = Load();
    auto* again = restored->LevelsModel->GetLevel("demo_02");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(restored->LevelsModel->LastVisitedLevelName, "demo_02");
    // Exporting turns the restored model back into plain records, whose fields can be compared one
    // by one with what was set above.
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
    // Starts a level, gives it one tile and returns that tile. The caller decides whether to keep
    // the pointer, which is what stands for a scene object holding the record. Each visit also
    // takes the place of the previous current level.
    auto visit = [&](const std::string& name, int tileX) {
        levels.StartLevel(name);
        levels.CurrentLevel->Init(3, 2);
        auto tile = std::make_shared<ContentTile>("tile-" + name);
        tile->TileX = tileX;
        levels.CurrentLevel->RegisterContent(tile);
        return tile;
    };
    // Keeping this pointer is what makes demo_01 count as held. The tile of demo_02 is let go at
    // once, and demo_03 stays the current level.
    auto held = visit("demo_01", 1);  // its scene object is still there
    visit("demo_02", 2);
    levels.StartLevel("demo_03");
    levels.CurrentLevel->Init(3, 2);

    // A carried file is the same file on disk in both generations, so its inode number is equal; a
    // rewritten one gets another. 0 stands for a file that cannot be found.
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
    // An optional, so that the service can be removed before the final load while the provider
    // itself lives on.
    std::optional<ScopedService<ISaveSourceProvider>> installed(std::in_place, &saves);
    SaveLoadManager::SaveModelDataInstant(SaveGameConfig());
    // Changes the shared record directly, with no call on the model. That is why a held level has
    // to be written at every save: such a change gives no sign of itself.
    held->TileX = 5;
    SaveLoadManager::SaveModelDataInstant(SaveGameConfig());
    // demo_01 is held and demo_03 is current, so both are written; nobody can have touched demo_02
    // since the first save.
    EXPECT_EQ(carried(), "WCW");
    held.reset();
    SaveLoadManager::SaveModelDataInstant(SaveGameConfig());
    EXPECT_EQ(carried(), "WCW") << "written once more after its objects let go";
    SaveLoadManager::SaveModelDataInstant(SaveGameConfig());
    EXPECT_EQ(carried(), "CCW");
    // Leaving the level works like letting go of a tile: demo_03 is written at the next save and
    // carried at the one after, giving CCW and then CCC.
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
        // The 5 proves that the change made through the held tile reached the file. demo_03 has no
        // tiles, so its expected value is never compared.
        const int expected = level->LevelName == "demo_01" ? 5 : 2;
        for (const auto& tile : level->ContentTiles) EXPECT_EQ(tile->TileX, expected) << *level->LevelName;
    }
}

// A new run holds each level as its stored file has it: the first save writes only the levels
// changed since the load, and carries over the rest, except files it cannot stand behind.
TEST_F(LevelsSaveStorage, TheFirstSaveAfterALoadWritesOnlyTheLevelsChangedSince) {
    auto inode = [&](const char* generation, const char* level) {
        struct stat st {};
        return ::stat((_folder / generation / "levels" / level).c_str(), &st) == 0 ? st.st_ino : 0;
    };
    struct Case {
        const char* what;
        // Runs on the stored files between the first save and the load, to put them in the state
        // the case describes.
        std::function<void(const std::filesystem::path& levels)> damage;
        const char* carried;  // demo_01..03: C carried over, W written
    } cases[] = {
        {"every file as saved", [](const std::filesystem::path&) {}, "CWC"},
        {"a file under another level's name",
         [](const std::filesystem::path& levels) { std::filesystem::rename(levels / "demo_03", levels / "demo_03b"); },
         "CWW"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The first generation is written from plain session records, with no model involved, so
        // the models loaded below have made no save of their own.
        Sessions stored;
        for (const char* name : {"demo_01", "demo_02", "demo_03"}) {
            auto level = std::make_shared<LevelSession>();
            level->LevelName = name;
            level->HeightMap.assign(6, 1.0f);
            // The two uids differ, so loading drops no tile and the levels match their files.
            for (const char* uid : {"tile-a", "tile-b"}) level->ContentTiles.push_back(std::make_shared<ContentTile>(std::string(uid)));
            stored.LevelsSession->Levels.push_back(level);
        }
        SaveLoadManager::SaveModelDataInstant(SessionsSaveSource(stored), SaveGameConfig());
        c.damage(_folder / "savegame" / "levels");

        auto models = Load();
        // Changes demo_02 without starting it, so being played cannot be the reason for its
        // rewrite.
        for (const auto& level : models->LevelsModel->Levels())
            if (level->LevelName == "demo_02") level->AddToLootedMaterials(100, 3);
        SaveLoadManager::SaveModelDataInstant(ModelsSaveSource(*models), SaveGameConfig());
        std::string carried;
        for (const char* level : {"demo_01", "demo_02", "demo_03"})
            carried += inode("savegame", level) == inode("savegame.previous", level) ? 'C' : 'W';
        EXPECT_EQ(carried, c.carried);

        auto restored = Load()->LevelsModel->Export();
        ASSERT_EQ(restored->Levels.size(), 3u);
        for (const auto& level : restored->Levels) {
            // Carried and rewritten files must load equally whole: two tiles everywhere, and loot
            // only where it was added.
            EXPECT_EQ(level->ContentTiles.size(), 2u) << *level->LevelName;
            EXPECT_EQ(level->LootedMaterials.size(), level->LevelName == "demo_02" ? 1u : 0u) << *level->LevelName;
        }
        // Both cases run in the same fixture and share its save folder, so the reset stands
        // between them.
        SaveLoadManager::ResetModelData();
    }
}

// A level the load could not take as stored (a record dropped) is written again whole.
TEST_F(LevelsSaveStorage, ALevelLoadedOtherThanStoredIsWrittenAgain) {
    Sessions stored;
    auto level = std::make_shared<LevelSession>();
    level->LevelName = "demo_01";
    // The uid is repeated on purpose: the session source stores both tiles, while the loaded level
    // keeps one.
    for (const char* uid : {"tile-a", "tile-a"}) level->ContentTiles.push_back(std::make_shared<ContentTile>(std::string(uid)));
    stored.LevelsSession->Levels.push_back(level);
    SaveLoadManager::SaveModelDataInstant(SessionsSaveSource(stored), SaveGameConfig());
    const auto levelFile = _folder / "savegame" / "levels" / "demo_01";
    // Taken before the second save, because the same path names the new generation's file
    // afterwards.
    const auto size = std::filesystem::file_size(levelFile);

    auto models = Load();
    SaveLoadManager::SaveModelDataInstant(ModelsSaveSource(*models), SaveGameConfig());
    // A carried file would have exactly the old size, so a smaller one shows that the level was
    // written again without the dropped tile.
    EXPECT_LT(std::filesystem::file_size(levelFile), size) << "written with one tile";
    EXPECT_EQ(Load()->LevelsModel->Export()->Levels.front()->ContentTiles.size(), 1u);
}

}  // namespace
