/*
 * Tests the tools that edit and read level scenes as JSON: repairing UIDs, filling the grid,
 * setting grid heights, drawing the terrain map, writing PNG data and keeping file paths inside
 * the data folder. Most scene tests build a document in memory, wrap it in a LevelSceneFile, run
 * one tool, and then check both the returned result and the objects in the scene. Small helpers
 * supply the components, the level size and the grid that these documents share. The fixture at
 * the end works on real files and links in a temporary folder, since path resolution depends on
 * what is on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "level/tools/LevelDesignTools.h"
#include "level/tools/PngWriter.h"

using namespace Game::Level::Tools;
namespace fs = std::filesystem;

namespace {

// rfind with start 0 can match only at the beginning, so this is a prefix test. The tools take it
// as the predicate that tells level components from others.
bool AnyLevelComponent(const std::string& type) { return type.rfind("Game.Level.Components.", 0) == 0; }

Json Component(const std::string& type, Json fields) { return {{"type", type}, {"fields", std::move(fields)}}; }

TEST(UidRepairTest, DuplicateAndMissingAreFixedAndTheFirstHolderKeepsItsUid) {
    int counter = 0;
    // White space alone is blank to the game, so it is missing too.
    const auto fixes = FindUidFixes({std::string("A"), std::string("A"), std::string(""), std::string(" \t"), std::nullopt,
                                     std::string(" A")},
                                    [&] { return "new" + std::to_string(++counter); });
    // Of the six entries index 0 keeps "A", and " A" at index 5 counts as a different UID because
    // values are compared untrimmed. That leaves three missing ones and one duplicate.
    ASSERT_EQ(fixes.size(), 4u);
    EXPECT_EQ(fixes[0].Index, 2u);  // missing first
    EXPECT_FALSE(fixes[0].IsDuplicate);
    EXPECT_EQ(fixes[1].Index, 3u);
    EXPECT_EQ(fixes[1].OldUid, " \t");
    EXPECT_FALSE(fixes[1].IsDuplicate);
    EXPECT_EQ(fixes[2].Index, 4u);
    EXPECT_EQ(fixes[3].Index, 1u);
    EXPECT_TRUE(fixes[3].IsDuplicate);
    EXPECT_EQ(fixes[3].OldUid, "A");
    // New UIDs are drawn in the order of the fixes: the missing entries 2, 3 and 4 take new1 to
    // new3, so the duplicate at index 1 gets the fourth.
    EXPECT_EQ(fixes[3].NewUid, "new4");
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
    // A fixed seed gives the same UIDs on each run.
    std::mt19937_64 random(7);
    const auto result = SetMissingOrDuplicateComponentIds(scene, AnyLevelComponent, [&] { return NewUidText(random); });
    // Second is a duplicate of First, and Third is blank. The inactive object also holds "A" but
    // is neither repaired nor counted.
    ASSERT_EQ(result.Fixes.size(), 2u);
    const Json& objects = scene.Objects();
    EXPECT_EQ(objects[0]["components"][0]["fields"]["UID"], "A");
    // 32 lower-case hex digits in groups 8-4-4-4-12.
    auto isUid = [](const std::string& t) {
        // 32 digits and 4 dashes make 36 characters. The groups 8-4-4-4-12 put the dashes at 8,
        // 8+5=13, 18 and 23.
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
    // Plain text: a terminal shows colour markup as it stands.
    EXPECT_EQ(result.Log.rfind("puzzles_01 - Fixed missing: 1, fixed duplicates: 1\n\npuzzles_01 - Fixed missing UID in "
                               "[Third], old: '' -> new: '",
                               0),
              0u);
    EXPECT_NE(result.Log.find("puzzles_01 - Fixed duplicite UID in [Second], old: 'A' -> new: '"), std::string::npos);
    EXPECT_EQ(result.Log.find('<'), std::string::npos);

    // The result counts UIDs that were really cleared: First, Second and Third. The inactive
    // object is skipped here too.
    EXPECT_EQ(ResetAllLevelComponentIds(scene, AnyLevelComponent), 3);
    EXPECT_EQ(scene.Objects()[0]["components"][0]["fields"]["UID"], "");
    EXPECT_EQ(ResetAllLevelComponentIds(scene, AnyLevelComponent), 0) << "all blank already";
}

// Object 1 holds the level size and object 2 is the Grid below it. The children are appended as
// given, so they must bring their own parent and use ids other than 1 and 2.
Json HelperScene(int width, int height, Json gridChildren) {
    Json objects = Json::array();
    objects.push_back({{"id", 1},
                       {"name", "LevelHelper"},
                       {"components", {Component("Game.Level.LevelHelper", {{"LevelWidth", width}, {"LevelHeight", height}})}}});
    objects.push_back({{"id", 2}, {"name", "Grid"}, {"parent", 1}});
    for (auto& child : gridChildren) objects.push_back(child);
    return {{"objects", objects}};
}

// Parent 2 is the Grid of HelperScene. The point has no component, so a tool can know it only by
// its name or its place under the Grid.
Json GridPointAt(int id, float x, float z) {
    return {{"id", id}, {"name", "GridPoint"}, {"parent", 2}, {"transform", {{"position", {x, 0.0, z}}}}};
}

// A root with one child that refers back to it. Copying it several times into a scene needs new
// ids, with "parent" and "ref" changed to match, or the copies would all point at one object.
const Json kGridPointTemplate = {
    {"objects",
     {{{"id", 1}, {"name", "GridPoint"}, {"components", {Component("Game.Level.Components.LevelGridPointBehaviour", Json::object())}}},
      {{"id", 2}, {"name", "Marker"}, {"parent", 1}, {"components", {Component("Engine.X", {{"Target", {{"ref", 1}}}})}}}}}};

TEST(CreateGridTest, FillsUncoveredCellsAndRemovesPointsPastTheEdge) {
    // The point at x = 1.4 is off centre but still covers cell (1, 0), so that cell gets no second
    // point.
    auto scene = LevelSceneFile::FromJson(
        HelperScene(3, 2, {GridPointAt(10, 0, 0), GridPointAt(11, 1.4f, 0), GridPointAt(12, 3, 1), GridPointAt(13, -1, 0)}),
        "grid");
    const auto result = CreateGrid(scene, kGridPointTemplate);
    EXPECT_EQ(result.Added, 4);   // 6 cells, (0,0) and (1,0) covered
    EXPECT_EQ(result.Removed, 1); // x = 3 is past a width of 3; x = -1 stays
    int points = 0;
    for (const Json& o : scene.Objects())
        if (o.value("name", "") == "GridPoint") ++points;
    // Three of the four given points remain and four copies are added. The Marker children have
    // another name and do not count.
    EXPECT_EQ(points, 3 + 4);
    // Each copy's inner reference points into its own copy.
    const Json& last = scene.Objects().back();
    // A copy is appended with its root first and its child after it, so the last object is the
    // Marker of the last copy.
    EXPECT_EQ(last["name"], "Marker");
    EXPECT_EQ(last["components"][0]["fields"]["Target"]["ref"], last["parent"]);

    // A second run on its own result changes nothing: all six cells are covered, and the point at
    // x = -1 is left alone again.
    const auto again = CreateGrid(scene, kGridPointTemplate);
    EXPECT_EQ(again.Added, 0);
    EXPECT_EQ(again.Removed, 0);
}

// Without a helper there is no width or height to fill, and that must be reported rather than
// taken as an empty grid.
TEST(CreateGridTest, NoHelperIsAnError) {
    auto scene = LevelSceneFile::FromJson({{"objects", Json::array()}}, "empty");
    EXPECT_THROW(CreateGrid(scene, kGridPointTemplate), std::runtime_error);
}

TEST(AlignGridTest, PointsTakeTheHighestColliderUnderThemAndLevelObjectsDoNotCount) {
    Json doc = HelperScene(3, 1, {GridPointAt(10, 0, 0), GridPointAt(11, 1, 0), GridPointAt(12, 2, 0)});
    auto& objects = doc["objects"];
    // A box without a "size" has edge 1. Scaled by 2 in height around y = 0.5, its top is at 0.5 +
    // 1 = 1.5.
    objects.push_back({{"id", 20}, {"name", "Rock"}, {"transform", {{"position", {0, 0.5, 0}}, {"scale", {1, 2, 1}}}},
                       {"components", {Json{{"type", "Engine.BoxCollider"}}}}});
    // Shares the cell with the rock, but its top is only at 0.25, so the point must choose the
    // higher of two hits.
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
    // Surfaces come from the level scene and from the scenery scenes together: the rock is in the
    // first, the sphere in the second.
    const auto result = AlignGridPointsToColliders(scene, {&scenery}, AnyLevelComponent);
    EXPECT_EQ(result.Moved, 2);
    // Looks the object up by id on each call and dereferences the result, so the id must exist in
    // the scene.
    auto heightOf = [&](std::int64_t id) { return scene.WorldPosition(*scene.FindObject(id)).y; };
    EXPECT_NEAR(heightOf(10), 1.5f, 1e-4f) << "the top of the scaled box";
    EXPECT_NEAR(heightOf(11), 0.25f, 1e-4f) << "the sphere of the scenery";
    EXPECT_NEAR(heightOf(12), 0.0f, 1e-4f) << "no hit: the point stays";
    ASSERT_EQ(result.Warnings.size(), 1u);
    EXPECT_EQ(result.Warnings[0], "align: grid point object 12 'GridPoint' at (2, 0) is over no collider or scenery mesh; "
                                  "it stays at height 0");
}

// Scenery pieces often have a mesh and no collider: a point under one lands on it, not on the
// ground below. Meshes of level pieces (and of their child objects) are no scenery.
TEST(AlignGridTest, ScenerySurfacesAreMeshesTooButNotTheLookOfLevelPieces) {
    // This point starts at height 1, unlike the others, so that landing on the ground at 0 counts
    // as a move.
    Json raisedPoint = GridPointAt(13, 3, 0);
    raisedPoint["transform"]["position"] = {3, 1, 0};
    Json doc = HelperScene(4, 1, {GridPointAt(10, 0, 0), GridPointAt(11, 1, 0), GridPointAt(12, 2, 0), raisedPoint});
    auto& objects = doc["objects"];
    // Centred at x = 1.5 with width 4 it spans -0.5 to 3.5, which is under all four points. Its
    // top is at -0.5 + 0.5 = 0.
    objects.push_back({{"id", 20}, {"name", "Ground"}, {"transform", {{"position", {1.5, -0.5, 0}}}},
                       {"components", {Component("Engine.BoxCollider", {{"size", {4, 1, 1}}})}}});
    objects.push_back({{"id", 21}, {"name", "Lever"}, {"transform", {{"position", {2, 0, 0}}}},
                       {"components", {Component("Game.Level.Components.LevelTriggerLeverBehaviour", Json::object())}}});
    // Has no level component itself; only its parent, the lever, does. If it counted as scenery,
    // its top at 0.5 + 0.5 = 1 would lift point 12.
    objects.push_back({{"id", 22}, {"name", "LeverLook"}, {"parent", 21}, {"transform", {{"position", {0, 0.5, 0}}}},
                       {"components", {Component("Engine.MeshFilter", {{"mesh", "Cube"}})}}});
    // A tile the designer put at height 1 on cell 3, over which nothing stands in the scenes given.
    objects.push_back({{"id", 23}, {"name", "Tile_3_0"}, {"transform", {{"position", {3, 1, 0}}}},
                       {"components", {Component("Game.Level.Components.LevelTileBehaviour", Json::object())}}});
    auto scene = LevelSceneFile::FromJson(doc, "terrace");
    auto scenery = LevelSceneFile::FromJson(
        {{"objects",
          {{{"id", 1}, {"name", "Raised"}, {"transform", {{"position", {0, 1, 0}}, {"scale", {1, 2, 1}}}},
            {"components", {Component("Engine.MeshFilter", {{"mesh", "Cube"}})}}},
           {{"id", 2}, {"name", "Hidden"}, {"active", false}, {"transform", {{"position", {1, 3, 0}}}},
            {"components", {Component("Engine.MeshFilter", {{"mesh", "Cube"}})}}}}}},
        "terrace__graphics");
    const auto result = AlignGridPointsToColliders(scene, {&scenery}, AnyLevelComponent);
    auto heightOf = [&](std::int64_t id) { return scene.WorldPosition(*scene.FindObject(id)).y; };
    // The cube is centred at 1 and scaled to height 2, so its top is at 1 + 1 = 2, while the
    // ground below gives 0.
    EXPECT_NEAR(heightOf(10), 2.0f, 1e-4f) << "the top of the raised mesh, above the ground collider";
    EXPECT_NEAR(heightOf(11), 0.0f, 1e-4f) << "an inactive mesh is no surface";
    EXPECT_NEAR(heightOf(12), 0.0f, 1e-4f) << "the lever's look is not scenery";
    EXPECT_NEAR(heightOf(13), 0.0f, 1e-4f) << "on the ground, with a warning";
    // Points 10 (0 to 2) and 13 (1 to 0) changed height. Points 11 and 12 also hit the ground but
    // were at 0 already, so they are not counted.
    EXPECT_EQ(result.Moved, 2);
    // Point 13 did find a surface. The warning comes from the tile, which stands at the point's
    // old height of 1 and would be left above it.
    ASSERT_EQ(result.Warnings.size(), 1u);
    EXPECT_EQ(result.Warnings[0], "terrace: grid point object 13 'GridPoint' goes from 1 to 0, but object 23 'Tile_3_0' "
                                  "stands on its cell at 1 (is the scenery there missing from the scenes given?)");
}

TEST(TerrainMapTest, BlockedCellsInTextAndPicture) {
    // The empty braces give a null Json, and the loop over the grid children then runs zero times.
    Json doc = HelperScene(3, 2, {});
    auto& objects = doc["objects"];
    objects.push_back({{"id", 20}, {"transform", {{"position", {1, 0, 1}}}},
                       {"components", {Component("Game.Level.Components.LevelTriggerLeverBehaviour", Json::object())}}});
    // A mirror that can be dragged leaves its cell free, so (0, 0) must come out unblocked.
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
    // Rows run from the highest z down: the first line is z = 1 with the lever at x = 1, the
    // second is z = 0 with the blocker at x = 2.
    EXPECT_EQ(map.Text, "░█░\n░░█\n");
    // Each cell is drawn 5 dots wide and high: 3 * 5 = 15 and 2 * 5 = 10.
    ASSERT_EQ(map.PictureWidth, 15);
    ASSERT_EQ(map.PictureHeight, 10);
    // Takes c from the left and r from the bottom, while the rows are stored from the top, hence
    // the flip. Each dot has three bytes and only the first is read: dot(7, 7) is row 10 - 1 - 7 =
    // 2, so byte (2 * 15 + 7) * 3 = 111.
    auto dot = [&](int c, int r) { return map.Rgb[(static_cast<std::size_t>(map.PictureHeight - 1 - r) * 15 + c) * 3]; };
    EXPECT_EQ(dot(0, 0), 0);   // cell corner cross
    EXPECT_EQ(dot(1, 0), 0);
    // The middle of cell (x, z) is at dot (5x + 2, 5z + 2), clear of the crosses at the corners.
    // This is cell (0, 0).
    EXPECT_EQ(dot(2, 2), 255);
    EXPECT_EQ(dot(7, 7), 0);   // the lever's cell (1, 1)
    EXPECT_EQ(dot(12, 2), 0);  // the blocker's cell (2, 0)
    EXPECT_EQ(dot(2, 7), 255); // the inactive blocker's cell stays white inside

    const auto png = EncodePngRgb(map.PictureWidth, map.PictureHeight, map.Rgb);
    // The signature (8), the length (4), the type (4), the IHDR data (13) and the CRC (4) take 33
    // bytes, and further chunks must follow. This also guards the fixed indexes below.
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png[1], 'P');
    // IHDR: width 15, height 10, 8-bit RGB; its CRC covers type and data.
    EXPECT_EQ(png[19], 15);
    // PNG numbers are big-endian, so the low byte comes last: the width is in bytes 16 to 19 and
    // the height in 20 to 23.
    EXPECT_EQ(png[23], 10);
    EXPECT_EQ(png[24], 8);
    EXPECT_EQ(png[25], 2);
    const std::uint32_t crc = (std::uint32_t(png[29]) << 24) | (std::uint32_t(png[30]) << 16) |
                              (std::uint32_t(png[31]) << 8) | png[32];
    // Starts at the type, after signature and length (8 + 4 = 12), and covers 4 + 13 = 17 bytes.
    EXPECT_EQ(crc, Crc32(png.data() + 12, 17));
}

TEST(PngWriterTest, RefusesMismatchedData) {
    // Four pixels need 2 * 2 * 3 = 12 bytes, so 11 is one short.
    EXPECT_THROW(EncodePngRgb(2, 2, std::vector<std::uint8_t>(11)), std::invalid_argument);
    // The data size does match here, 0 bytes for 0 * 2 pixels, so it is the zero width itself that
    // must be refused.
    EXPECT_THROW(EncodePngRgb(0, 2, {}), std::invalid_argument);
    // An IEND chunk has no data, so its CRC covers the four type letters alone and is the same in
    // every PNG.
    EXPECT_EQ(Crc32(reinterpret_cast<const std::uint8_t*>("IEND"), 4), 0xAE426082u);
}

// Sets up one scene inside the data folder and one in a sibling folder, so that tests can tell a
// path that stays in from one that leads out.
class ResolveInsideTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        root = fs::temp_directory_path() / ("strata_level_tool_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "data" / "Scenes" / "Levels");
        fs::create_directories(root / "outside");
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement, before a test reads it.
        std::ofstream(root / "data" / "Scenes" / "Levels" / "a.json") << R"({"objects": []})";
        std::ofstream(root / "outside" / "b.json") << R"({"objects": []})";
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(ResolveInsideTest, KeysStayInsideTheDataFolder) {
    const fs::path data = root / "data";
    EXPECT_NO_THROW(LevelSceneFile::Load(data, "Levels/a"));
    // "Levels//a" and "Levels/./a" would reach the existing a.json on a plain file system, so they
    // must be refused for their form, not because a file is missing.
    for (const char* key : {"../outside/b", "Levels/../../outside/b", "/etc/passwd", "Levels//a", "Levels/./a", "",
                            "Levels/a b"})
        EXPECT_THROW(LevelSceneFile::Load(data, key), std::runtime_error) << key;
    // A link inside the folder that leads out is refused too.
    fs::create_directory_symlink(root / "outside", data / "Scenes" / "Out");
    // b.json does exist behind the link, so the error comes from where the path leads. The next
    // check does the same for a file that does not exist yet.
    EXPECT_THROW(LevelSceneFile::Load(data, "Out/b"), std::runtime_error);
    EXPECT_THROW(ResolveInside(data, "Scenes/Out/new.png"), std::runtime_error);
    // The result has its links resolved, so it is compared with the canonical data folder; the
    // temporary folder may itself lie behind a link. The target need not exist.
    EXPECT_EQ(ResolveInside(data, "Resources/Levels/map.png"), fs::canonical(data) / "Resources/Levels/map.png");
}

// A write through a link creates its target: a link leading out is refused whether or not its
// target exists yet, and whether it is named directly or on the way.
TEST_F(ResolveInsideTest, LinksOutAreRefusedDanglingOrNot) {
    const fs::path data = root / "data";
    fs::create_symlink(root / "outside" / "new.png", data / "dangling.png");
    // A relative target counts from the folder of the link: from data/Scenes, two steps up is the
    // root, so this leads to outside/later.png.
    fs::create_symlink("../../outside/later.png", data / "Scenes" / "relative.png");
    fs::create_symlink(root / "outside" / "missing_dir", data / "Scenes" / "gone");
    // Its own target is inside the folder and only the second link leads out, so the whole chain
    // has to be followed.
    fs::create_symlink("dangling.png", data / "chained.png");
    // An absolute target is no reason to refuse: this one ends inside the data folder and must
    // resolve.
    fs::create_symlink(data / "Scenes" / "Levels", data / "Levels_abs");
    fs::create_symlink("Levels/none.png", data / "Scenes" / "inside.png");
    for (const char* out : {"dangling.png", "Scenes/relative.png", "Scenes/gone/x.png", "chained.png"})
        EXPECT_THROW(ResolveInside(data, out), std::runtime_error) << out;
    EXPECT_EQ(ResolveInside(data, "Levels_abs/a.json"), fs::canonical(data) / "Scenes/Levels/a.json");
    EXPECT_EQ(ResolveInside(data, "Scenes/inside.png"), fs::canonical(data) / "Scenes/Levels/none.png")
        << "a dangling link inside is followed to where the write would go";
    // Two links that name each other have no final target. Following them must end in an error
    // instead of going on forever.
    fs::create_symlink("loop_b", data / "loop_a");
    fs::create_symlink("loop_a", data / "loop_b");
    EXPECT_THROW(ResolveInside(data, "loop_a"), std::runtime_error);
    // Resolving a path only computes it; the targets of the links must not be created on the way.
    EXPECT_FALSE(fs::exists(root / "outside" / "new.png"));
}

TEST_F(ResolveInsideTest, SaveWritesTheDocumentBack) {
    auto scene = LevelSceneFile::Load(root / "data", "Levels/a");
    // Save() returns whether it wrote, and a scene just loaded has nothing to write.
    EXPECT_FALSE(scene.Save()) << "nothing changed";
    // The change goes through the reference that Objects() returns, with no separate call to mark
    // the scene as changed, and Save() still has to notice it.
    scene.Objects().push_back({{"id", 1}, {"name", "X"}});
    EXPECT_TRUE(scene.Save());
    // Loading again from disk shows that the change reached the file and not just the object in
    // memory.
    auto again = LevelSceneFile::Load(root / "data", "Levels/a");
    ASSERT_EQ(again.Objects().size(), 1u);
    EXPECT_EQ(again.ObjectName(0), "X");
    // No side file with the .writing ending may stay next to the scene after a save.
    EXPECT_FALSE(fs::exists(root / "data" / "Scenes" / "Levels" / "a.json.writing"));
}

}  // namespace
