// The design-time tools' components load from a scene with their fields and do nothing while
// the game runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "app/GameBoot.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "level/core/LevelHelper.h"
#include "level/editor/CreatorHelpers.h"
#include "level/editor/DeveloperNote.h"
#include "level/editor/LevelEditor.h"
#include "level/editor/LevelEditorTile.h"
#include "tests/support/LogRecorder.h"

namespace {

using namespace Game::Level;

// Runtime, scenes and the resource root are process-wide, so the fixture resets them on both sides
// of each test.
class LevelEditorComponents : public testing::Test {
protected:
    void SetUp() override {
        Game::Boot();
        Engine::Runtime::Reset();
        Engine::SceneManager::Reset();
        // Scene names such as "Levels/design_tools" are looked up under this root, so it has to be
        // set before a test calls LoadScene.
        Engine::Resources::SetRoot(std::filesystem::path(STRATA_FIXTURES_DIR) / "levels");
    }
    void TearDown() override {
        Engine::Runtime::Reset();
        Engine::SceneManager::Reset();
        // The root outlives the fixture; without this, later tests in the same process would keep
        // loading from the fixtures folder.
        Engine::Resources::SetRoot(STRATA_DATA_DIR);
    }
    template <class T>
    static T* Find() {
        return Engine::SceneManager::FindObjectOfType<T>(true);
    }
    ::Test::LogRecorder recorder{true};
};

TEST_F(LevelEditorComponents, ASceneWithEveryToolLoadsWithItsFieldsAndDefaultsAndRunsFrames) {
    std::string error;
    // A failed load stops the test here and prints the loader's own message, since everything
    // below needs the scene's objects.
    ASSERT_NE(Engine::SceneManager::LoadScene("Levels/design_tools", &error), nullptr) << error;

    auto* helper = Find<LevelHelper>();
    ASSERT_NE(helper, nullptr);
    EXPECT_TRUE(helper->IsShowGrid);
    EXPECT_EQ(helper->GridColor, (Engine::Color{0, 1, 0, 1}));
    EXPECT_FLOAT_EQ(helper->GridY, 0.05f);

    auto* note = Find<DeveloperNote>();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->Text, "Mind the gap");
    ASSERT_TRUE(note->Target);
    EXPECT_EQ(note->Target->gameObject()->name(), "GridPoint_0_0");

    auto* editor = Find<LevelEditor::LevelEditor>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->ThemePrefab.key, "Editor/Theme");
    EXPECT_EQ(editor->HolderSource->gameObject()->name(), "Markers");
    EXPECT_FALSE(editor->HolderTargetOverride);
    // Compares addresses: the reference must resolve to the very note found above, not to an equal
    // copy.
    EXPECT_EQ(editor->SetupLight.Get(), note);
    EXPECT_EQ(editor->MAX_SIZE, 60);

    auto* theme = Find<LevelEditorTheme>();
    ASSERT_NE(theme, nullptr);
    ASSERT_EQ(theme->Floors_1x1.size(), 2u);
    EXPECT_EQ(theme->Floors_1x1[0].key, "Editor/Floor_a");
    // An unassigned slot stays in the list as an empty reference, so the entries keep their
    // positions and the size is 2, not 1.
    EXPECT_TRUE(theme->Floors_1x1[1].Empty());
    EXPECT_TRUE(theme->WallsLarge_1x3.empty());

    // Keyed by object name, so the checks don't depend on search order. Two markers sharing a name
    // would collapse into one entry and fail the count of 3.
    std::map<std::string, const LevelEditorTile*> markers;
    for (auto* marker : Engine::SceneManager::FindObjectsOfType<LevelEditorTile>(true)) markers[marker->name()] = marker;
    ASSERT_EQ(markers.size(), 3u);
    // Indexing the map with a name that isn't there would insert a null pointer and crash on the
    // dereference, so these names must match the scene's.
    EXPECT_EQ(markers["Wall"]->TileType, LeveEditorTileType::WALL);
    EXPECT_EQ(markers["Wall"]->Config.RoomId, 3);
    EXPECT_EQ(markers["Wall"]->Config.ScaleID, -1);
    EXPECT_EQ(markers["Hole"]->TileType, LeveEditorTileType::HOLE) << "by number";
    EXPECT_EQ(markers["Plain"]->TileType, LeveEditorTileType::FLOOR);
    EXPECT_EQ(markers["Plain"]->Config.RoomId, 1);
    EXPECT_EQ(markers["Plain"]->Config.VariationID, -1);

    auto* room = Find<CreatorHelpers::CreatorHelperRoom>();
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(room->AutoamticPlacing);
    EXPECT_EQ(room->XCount, 3);
    EXPECT_EQ(room->YCount, 2);
    ASSERT_EQ(room->PlacedTiles.size(), 2u);
    EXPECT_EQ(room->PlacedTiles[0]->name(), "Wall");
    ASSERT_EQ(room->PolyLinePoints.size(), 2u);
    EXPECT_EQ(room->PolyLinePoints[1], (Engine::Vector3{3, 0, 2}));
    // Read through the class and not the loaded object: the room helper's value is 0.25, while the
    // wall helper has its own 2.0.
    EXPECT_FLOAT_EQ(CreatorHelpers::CreatorHelperRoom::REPLACE_TIME, 0.25f);
    auto* wall = Find<CreatorHelpers::CreatorHelperWall>();
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->LeftWallSide->gameObject()->name(), "Wall");
    EXPECT_EQ(wall->RefCornerInner.key, "Editor/Floor_a");
    EXPECT_TRUE(wall->PlacedTiles.empty());
    EXPECT_FLOAT_EQ(CreatorHelpers::CreatorHelperWall::REPLACE_TIME, 2.0f);

    // Nothing of theirs runs: frames pass and the scene stays as it was.
    const auto objects = Engine::SceneManager::GetSceneByName("design_tools")->rootCount();
    // The baseline is taken after loading and before the first step, so only changes made by
    // running frames can show up.
    for (int i = 0; i < 3; ++i) Engine::Runtime::Step();
    EXPECT_EQ(Engine::SceneManager::GetSceneByName("design_tools")->rootCount(), objects);
    // The root count can't see objects added below an existing root, so the holder's children are
    // checked separately.
    EXPECT_EQ(editor->HolderTarget->childCount(), 0);
}

// Counterpart of the visible green grid above: this scene's helper must come out hidden, with red
// and blue at full and green at zero.
TEST_F(LevelEditorComponents, TheLevelHelpersGridFieldsDefaultToAHiddenMagentaGridAtHeightZero) {
    std::string error;
    ASSERT_NE(Engine::SceneManager::LoadScene("Levels/gridless", &error), nullptr) << error;
    auto* helper = Find<LevelHelper>();
    ASSERT_NE(helper, nullptr);
    EXPECT_FALSE(helper->IsShowGrid);
    EXPECT_EQ(helper->GridColor, (Engine::Color{1, 0, 1, 1}));
    EXPECT_EQ(helper->GridY, 0.0f);
    EXPECT_EQ(LevelHelper::MAXIMUM_HEIGHT, 100);
}

}  // namespace
