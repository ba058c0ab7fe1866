/*
 * Checks which sprite AssetManager gives for an id, an emoticon or a path, and that a missing
 * image yields the error sprite together with a log line. The fixture writes a few tiny PNG files
 * into a temporary folder, makes it the resource root and parses two materials, of which wax has
 * an image and tar has none. Root, sprite cache and definitions are static, so they are put back
 * afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Resources.h"
#include "frame/AppContext.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/services/AssetManager.h"
#include "tests/support/LogRecorder.h"

namespace {

namespace fs = std::filesystem;
using Game::Level::Components::NpcEmoticon;
using Managers::AssetManager;

void WritePng(const fs::path& path) {
    // Signature and an IHDR chunk are all the size reader looks at.
    unsigned char bytes[33] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                               0,    0,   0,   4,   0,    0,    0,    4,    8, 6};
    // Sprite names such as Materials/wax contain a folder, and opening a stream does not create
    // one.
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything reads it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

class AssetManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / "strata_assets";
        // Clears what an interrupted run may have left, since an extra image would turn an
        // expected miss into a hit.
        fs::remove_all(root);
        for (const char* sprite : {"error", "Materials/wax", "Emoticons/Emoticon-QuestNew", "ShopOfferSprites/pack"})
            WritePng(root / "Resources" / (std::string(sprite) + ".png"));
        previousRoot = Engine::Resources::Root();
        Engine::Resources::SetRoot(root);
        // Sprites are known by keys relative to the root, so one cached under another root could
        // answer for the same key here.
        Engine::Sprite::ClearCache();
        AppContext::Definitions = std::make_shared<Definition::Definitions>();
        AppContext::Definitions->ParseText(
            "<root><materials>"
            "<m id=\"200\" category=\"2\" loca_name=\"Wax\" loca_description=\"\" sprite_id=\"wax\"/>"
            "<m id=\"201\" category=\"2\" loca_name=\"Tar\" loca_description=\"\" sprite_id=\"tar\"/>"
            "</materials></root>");
    }
    void TearDown() override {
        AppContext::Definitions.reset();
        Engine::Resources::SetRoot(previousRoot);
        Engine::Sprite::ClearCache();
        fs::remove_all(root);
    }
    fs::path root, previousRoot;
};

TEST_F(AssetManagerTest, FoundSpritesComeFromTheirFolderAndMissesGiveErrorWithOneLineEach) {
    ::Test::LogRecorder log(true);
    struct Case {
        const char* what;
        std::function<Engine::SpritePtr()> get;
        const char* key;   // of the sprite given
        const char* line;  // logged on a miss, else null
    };
    const Case cases[] = {
        {"material", [] { return AssetManager::GetMaterialSprite(200); }, "Materials/wax", nullptr},
        {"material miss", [] { return AssetManager::GetMaterialSprite(201); }, "error",
         "Sprite material is missing! Id:201... spriteId:Materials/tar"},
        {"emoticon", [] { return AssetManager::GetEmoticonSprite(NpcEmoticon::QuestNew); }, "Emoticons/Emoticon-QuestNew",
         nullptr},
        {"emoticon miss", [] { return AssetManager::GetEmoticonSprite(NpcEmoticon::Sad); }, "error",
         "Sprite emoticon is missing! Emoticon:Emoticons/Sad"},
        {"resources", [] { return AssetManager::GetSpriteFromResources("ShopOfferSprites", "pack"); },
         "ShopOfferSprites/pack", nullptr},
        {"resources miss", [] { return AssetManager::GetSpriteFromResources("ShopBackgroundSprites", "sky"); }, "error",
         "Sprite is missing! sprite:ShopBackgroundSprites/sky"},
        {"by path miss", [] { return AssetManager::GetSprite("NPCs", "nobody"); }, "error",
         "Sprite is missing! SpriteId:nobody"},
    };
    for (const auto& c : cases) {
        // The log is compared as a whole list below, so lines from the previous case must be gone.
        log.Clear();
        auto sprite = c.get();
        ASSERT_NE(sprite, nullptr) << c.what;
        EXPECT_EQ(sprite->key, c.key) << c.what;
        // A miss logs exactly its one info line; a hit must log nothing of any level.
        if (c.line)
            EXPECT_EQ(log.Infos(), std::vector<std::string>{c.line}) << c.what;
        else
            EXPECT_TRUE(log.Texts().empty()) << c.what;
    }
    log.Clear();
    // Two lookups of the same missing sprite give two lines: a miss is reported each time, not
    // only the first.
    AssetManager::GetMaterialSprite(201);
    AssetManager::GetMaterialSprite(201);
    EXPECT_EQ(log.Count("Sprite material is missing! Id:201... spriteId:Materials/tar", false), 2);
}

TEST_F(AssetManagerTest, AnIdTheGameDataLacksFailsTheLookup) {
    // Unlike material 201, which is known but has no image, 999 is in no definition. There is then
    // no sprite name to look for, so the lookup throws where a missing image would give the error
    // sprite.
    EXPECT_ANY_THROW(AssetManager::GetMaterialSprite(999));
    EXPECT_ANY_THROW(AssetManager::GetTrailerDecorationSprite(999));
    EXPECT_ANY_THROW(AssetManager::GetSpiritSprite(999));
}

}  // namespace
