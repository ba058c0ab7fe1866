#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "level/tools/LevelDesignTools.h"
#include "level/tools/PngWriter.h"

using namespace Game::Level::Tools;
namespace fs = std::filesystem;

namespace {

bool AnyLevelComponent(const std::string& type) { return type.rfind("Game.Level.Components.", 0) == 0; }

Json Component(const std::string& type, Json fields) { return {{"type", type}, {"fields", std::move(fields)}}; }

TEST(UidRepairTest, DuplicateAndMissingAreFixedAndTheFirstHolderKeepsItsUid) {
    int counter = 0;
    const auto fixes = FindUidFixes({std::string("A"), std::string("A"), std::string("")},
                                    [&] { return "new" + std::to_string(++counter); });
    ASSERT_EQ(fixes.size(), 2u);
    EXPECT_EQ(fixes[0].Index, 2u);  // missing first
    EXPECT_FALSE(fixes[0].IsDuplicate);
    EXPECT_EQ(fixes[1].Index, 1u);
    EXPECT_TRUE(fixes[1].IsDuplicate);
    EXPECT_EQ(fixes[1].OldUid, "A");
}

TEST(UidRepairTest, SceneRepairWritesNewUidsAndReportsBoth) {
    Json doc = {{"objects",
                 {{{"id", 1}, {"name", "First"}, {"components", {Component("Game.Level.Components.X", {{"UID", "A"}})}}},
                  {{"id", 2}, {"name", "Second"}, {"components", {Component("Game.Level.Components.X", {{"UID", "A"}})}}},
                  {{"id", 3}, {"name", "Third"}, {"components", {Component("Game.Level.Components.X", {{"UID", ""}})}}},
                  // Inactive objects and other components are not level components the tool sees.
                  {{"id", 4}, {"name", "Off"}, {"active", false},
                   {"components", {Component("Game.Level.Components.X", {{"UID", "A"}})}}},
                  {{"id", 5}, {"components", {Component("Engine.Other", {{"UID", ""}})}}}}}};
    auto scene = LevelSceneFile::FromJson(doc, "puzzles_01");
    std::mt19937_64 random(7);
    const auto result = SetMissingOrDuplicateComponentIds(scene, AnyLevelComponent, [&] { return NewUidText(random); });
    ASSERT_EQ(result.Fixes.size(), 2u);
    const Json& objects = scene.Objects();
    EXPECT_EQ(objects[0]["components"][0]["fields"]["UID"], "A");
    // 32 lower-case hex digits in groups 8-4-4-4-12.
    auto isUid = [](const std::string& t) {
        if (t.size() != 36) return false;
        for (std::size_t i = 0; i < t.size(); ++i) {
            const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
            if (dash ? t[i] != '-' : !((t[i] >= '0' && t[i] <= '9') || (t[i] >= 'a' && t[i] <= 'f'))) return false;
        }
        return true;
    };
    EXPECT_TRUE(isUid(objects[1]["components"][0]["fields"]["UID"].get<std::string>()));
    EXPECT_TRUE(isUid(objects[2]["components"][0]["fields"]["UID"].get<std::string>()));
    EXPECT_NE(objects[1]["components"][0]["fields"]["UID"], objects[2]["components"][0]["fields"]["UID"]);
    EXPECT_EQ(objects[3]["components"][0]["fields"]["UID"], "A");
    EXPECT_EQ(objects[4]["components"][0]["fields"]["UID"], "");
    EXPECT_EQ(result.Log.rfind("<color=yellow>puzzles_01</color> - Fixed missing:<color=red>1</color>, fixed "
                               "duplicates: <color=red>1</color>\n\n<color=yellow>puzzles_01</color> - Fixed missing "
                               "UID in <color=red>[Third]</color>, old: <color=yellow></color> -> new: ",
                               0),
              0u);
    EXPECT_NE(result.Log.find("Fixed duplicite UID in <color=red>[Second]</color>, old: <color=yellow>A</color>"),
              std::string::npos);

    EXPECT_EQ(ResetAllLevelComponentIds(scene, AnyLevelComponent), 3);
    EXPECT_EQ(scene.Objects()[0]["components"][0]["fields"]["UID"], "");
}

Json HelperScene(int width, int height, Json gridChildren) {
    Json objects = Json::array();
    objects.push_back({{"id", 1},
                       {"name", "LevelHelper"},
                       {"components", {Component("Game.Level.LevelHelper", {{"LevelWidth", width}, {"LevelHeight", height}})}}});
    objects.push_back({{"id", 2}, {"name", "Grid"}, {"parent", 1}});
    for (auto& child : gridChildren) objects.push_back(child);
    return {{"objects", objects}};
}

Json GridPointAt(int id, float x, float z) {
    return {{"id", id}, {"name", "GridPoint"}, {"parent", 2}, {"transform", {{"position", {x, 0.0, z}}}}};
}

const Json kGridPointTemplate = {
    {"objects",
     {{{"id", 1}, {"name", "GridPoint"}, {"components", {Component("Game.Level.Components.LevelGridPointBehaviour", Json::object())}}},
      {{"id", 2}, {"name", "Marker"}, {"parent", 1}, {"components", {Component("Engine.X", {{"Target", {{"ref", 1}}}})}}}}}};

TEST(CreateGridTest, FillsUncoveredCellsAndRemovesPointsPastTheEdge) {
    auto scene = LevelSceneFile::FromJson(
        HelperScene(3, 2, {GridPointAt(10, 0, 0), GridPointAt(11, 1.4f, 0), GridPointAt(12, 3, 1), GridPointAt(13, -1, 0)}),
        "grid");
    const auto result = CreateGrid(scene, kGridPointTemplate);
    EXPECT_EQ(result.Added, 4);   // 6 cells, (0,0) and (1,0) covered
    EXPECT_EQ(result.Removed, 1); // x = 3 is past a width of 3; x = -1 stays
    int points = 0;
    for (const Json& o : scene.Objects())
        if (o.value("name", "") == "GridPoint") ++points;
    EXPECT_EQ(points, 3 + 4);
    // Each copy's inner reference points into its own copy.
    const Json& last = scene.Objects().back();
    EXPECT_EQ(last["name"], "Marker");
    EXPECT_EQ(last["components"][0]["fields"]["Target"]["ref"], last["parent"]);

    const auto again = CreateGrid(scene, kGridPointTemplate);
    EXPECT_EQ(again.Added, 0);
    EXPECT_EQ(again.Removed, 0);
}

TEST(CreateGridTest, NoHelperIsAnError) {
    auto scene = LevelSceneFile::FromJson({{"objects", Json::array()}}, "empty");
    EXPECT_THROW(CreateGrid(scene, kGridPointTemplate), std::runtime_error);
}

TEST(AlignGridTest, PointsTakeTheHighestColliderUnderThemAndLevelObjectsDoNotCount) {
    Json doc = HelperScene(3, 1, {GridPointAt(10, 0, 0), GridPointAt(11, 1, 0), GridPointAt(12, 2, 0)});
    auto& objects = doc["objects"];
    objects.push_back({{"id", 20}, {"name", "Rock"}, {"transform", {{"position", {0, 0.5, 0}}, {"scale", {1, 2, 1}}}},
                       {"components", {Json{{"type", "Engine.BoxCollider"}}}}});
    objects.push_back({{"id", 21}, {"name", "Pebble"}, {"transform", {{"position", {0, 0, 0}}}},
                       {"components", {Component("Engine.BoxCollider", {{"size", {0.5, 0.5, 0.5}}})}}});
    // A collider on a level object (a lever) is not scenery.
    objects.push_back({{"id", 22}, {"transform", {{"position", {2, 3, 0}}}},
                       {"components", {Component("Game.Level.Components.LevelTriggerLeverBehaviour", Json::object()),
                                       Json{{"type", "Engine.BoxCollider"}}}}});
    auto scene = LevelSceneFile::FromJson(doc, "align");
    auto scenery = LevelSceneFile::FromJson(
        {{"objects", {{{"id", 1}, {"transform", {{"position", {1, 0, 0}}}},
                       {"components", {Component("Engine.SphereCollider", {{"radius", 0.25}})}}}}}},
        "align__graphics");
    EXPECT_EQ(AlignGridPointsToColliders(scene, {&scenery}, AnyLevelComponent), 2);
    auto heightOf = [&](std::int64_t id) { return scene.WorldPosition(*scene.FindObject(id)).y; };
    EXPECT_NEAR(heightOf(10), 1.5f, 1e-4f) << "the top of the scaled box";
    EXPECT_NEAR(heightOf(11), 0.25f, 1e-4f) << "the sphere of the scenery";
    EXPECT_NEAR(heightOf(12), 0.0f, 1e-4f) << "no hit: the point stays";
}

TEST(TerrainMapTest, BlockedCellsInTextAndPicture) {
    Json doc = HelperScene(3, 2, {});
    auto& objects = doc["objects"];
    objects.push_back({{"id", 20}, {"transform", {{"position", {1, 0, 1}}}},
                       {"components", {Component("Game.Level.Components.LevelTriggerLeverBehaviour", Json::object())}}});
    objects.push_back({{"id", 21}, {"transform", {{"position", {0, 0, 0}}}},
                       {"components", {Component("Game.Level.Components.LevelLaserMirrorBehaviour",
                                                 {{"Content", {{"IsDraggable", true}}}})}}});
    objects.push_back({{"id", 22}, {"transform", {{"position", {2, 0, 0}}}},
                       {"components", {Component("Game.Level.Components.LevelTileBlockerBehaviour", Json::object())}}});
    objects.push_back({{"id", 23}, {"transform", {{"position", {0, 0, 1}}}},
                       {"components", {Component("Game.Level.Components.LevelTileBlockerBehaviour",
                                                 {{"Content", {{"IsBlockerActive", false}}}})}}});
    auto scene = LevelSceneFile::FromJson(doc, "map");
    const auto size = FindLevelSize(scene);
    const auto map = BuildTerrainMap(size.Width, size.Height, TerrainBlockingPositions(scene, AnyLevelComponent));
    EXPECT_EQ(map.Text, "░█░\n░░█\n");
    ASSERT_EQ(map.PictureWidth, 15);
    ASSERT_EQ(map.PictureHeight, 10);
    auto dot = [&](int c, int r) { return map.Rgb[(static_cast<std::size_t>(map.PictureHeight - 1 - r) * 15 + c) * 3]; };
    EXPECT_EQ(dot(0, 0), 0);   // cell corner cross
    EXPECT_EQ(dot(1, 0), 0);
    EXPECT_EQ(dot(2, 2), 255);
    EXPECT_EQ(dot(7, 7), 0);   // the lever's cell (1, 1)
    EXPECT_EQ(dot(12, 2), 0);  // the blocker's cell (2, 0)
    EXPECT_EQ(dot(2, 7), 255); // the inactive blocker's cell stays white inside

    const auto png = EncodePngRgb(map.PictureWidth, map.PictureHeight, map.Rgb);
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png[1], 'P');
    // IHDR: width 15, height 10, 8-bit RGB; its CRC covers type and data.
    EXPECT_EQ(png[19], 15);
    EXPECT_EQ(png[23], 10);
    EXPECT_EQ(png[24], 8);
    EXPECT_EQ(png[25], 2);
    const std::uint32_t crc = (std::uint32_t(png[29]) << 24) | (std::uint32_t(png[30]) << 16) |
                              (std::uint32_t(png[31]) << 8) | png[32];
    EXPECT_EQ(crc, Crc32(png.data() + 12, 17));
}

TEST(PngWriterTest, RefusesMismatchedData) {
    EXPECT_THROW(EncodePngRgb(2, 2, std::vector<std::uint8_t>(11)), std::invalid_argument);
    EXPECT_THROW(EncodePngRgb(0, 2, {}), std::invalid_argument);
    EXPECT_EQ(Crc32(reinterpret_cast<const std::uint8_t*>("IEND"), 4), 0xAE426082u);
}

class ResolveInsideTest : public testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("strata_level_tool_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "data" / "Scenes" / "Levels");
        fs::create_directories(root / "outside");
        std::ofstream(root / "data" / "Scenes" / "Levels" / "a.json") << R"({"objects": []})";
        std::ofstream(root / "outside" / "b.json") << R"({"objects": []})";
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(ResolveInsideTest, KeysStayInsideTheDataFolder) {
    const fs::path data = root / "data";
    EXPECT_NO_THROW(LevelSceneFile::Load(data, "Levels/a"));
    for (const char* key : {"../outside/b", "Levels/../../outside/b", "/etc/passwd", "Levels//a", "Levels/./a", "",
                            "Levels/a b"})
        EXPECT_THROW(LevelSceneFile::Load(data, key), std::runtime_error) << key;
    // A link inside the folder that leads out is refused too.
    fs::create_directory_symlink(root / "outside", data / "Scenes" / "Out");
    EXPECT_THROW(LevelSceneFile::Load(data, "Out/b"), std::runtime_error);
    EXPECT_THROW(ResolveInside(data, "Scenes/Out/new.png"), std::runtime_error);
    EXPECT_EQ(ResolveInside(data, "Resources/Levels/map.png"), fs::canonical(data) / "Resources/Levels/map.png");
}

TEST_F(ResolveInsideTest, SaveWritesTheDocumentBack) {
    auto scene = LevelSceneFile::Load(root / "data", "Levels/a");
    scene.Objects().push_back({{"id", 1}, {"name", "X"}});
    scene.Save();
    auto again = LevelSceneFile::Load(root / "data", "Levels/a");
    ASSERT_EQ(again.Objects().size(), 1u);
    EXPECT_EQ(again.ObjectName(0), "X");
    EXPECT_FALSE(fs::exists(root / "data" / "Scenes" / "Levels" / "a.json.writing"));
}

}  // namespace
