// The level editor's cell rules on small maps drawn as text, and Generate on a scene in memory.
#include <gtest/gtest.h>

#include "app/GameBoot.h"
#include "engine/JsonText.h"
#include "level/tools/LevelEditorGenerate.h"

namespace {

using namespace Game::Level::Tools;
using Game::Level::LeveEditorTileType;
namespace Editor = Game::Level::LevelEditor;

// One text row per y, from y = 0; '.' NONE, 'f' FLOOR, 'F' FLOOR one higher, 'w' WALL,
// 'b' BLOCKER, 'c' COLUMN, 'h' HOLE, 't' TRANSPARENT_BLOCKER.
LevelEditorMap MapOf(const std::vector<std::string>& rows, int size = 6) {
    // Cells the rows leave undrawn keep the state the map gives them, so a drawing may be smaller
    // than the map: two rows of two letters in a map of size 4 leave free cells to the right and
    // below.
    LevelEditorMap map(size);
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            // A reference into the map, so the switch below edits the cell itself. The column of
            // the text is x and the row is y.
            MapTileData& cell = map.At(static_cast<int>(x), static_cast<int>(y));
            switch (rows[y][x]) {
                case 'f': cell.Tile.TileType = LeveEditorTileType::FLOOR; break;
                // The one letter that also sets Height; the other tile letters stay at the map's
                // starting height, which is what makes 'f' and 'F' differ.
                case 'F': cell.Tile.TileType = LeveEditorTileType::FLOOR; cell.Height = 1; break;
                case 'w': cell.Tile.TileType = LeveEditorTileType::WALL; break;
                case 'b': cell.Tile.TileType = LeveEditorTileType::BLOCKER; break;
                case 'c': cell.Tile.TileType = LeveEditorTileType::COLUMN; break;
                case 'h': cell.Tile.TileType = LeveEditorTileType::HOLE; break;
                case 't': cell.Tile.TileType = LeveEditorTileType::TRANSPARENT_BLOCKER; break;
                // Besides '.', an unknown letter ends up here too, so a mistyped drawing yields an
                // untouched cell and not an error.
                default: break;
            }
        }
    return map;
}

// Every cell's pieces in the editor's visiting order, as "x,y:List@yaw" ("!" for a draw
// without the list's last entry).
std::vector<std::string> Pieces(LevelEditorMap map) {
    // The map comes in by value, so a caller's map is the same after the call. The order of the
    // visits matters: a large piece is reported at the first cell reached, its lowest x and y, and
    // the cells it covers then add no floor of their own. Yaw is cut to whole degrees for the
    // text.
    std::vector<std::string> pieces;
    for (int y = 0; y < map.Size(); ++y)
        for (int x = 0; x < map.Size(); ++x)
            for (const ChosenAsset& a : ChooseCellAssets(map, x, y))
                pieces.push_back(std::to_string(x) + "," + std::to_string(y) + ":" + a.List + "@" +
                                 std::to_string(static_cast<int>(a.Yaw)) + (a.ExceptLast ? "!" : ""));
    return pieces;
}

// Each drawing is turned into pieces and only the floors are compared, in visiting order. In the
// last case the 2 x 2 piece at (0, 0) covers (1, 0), (0, 1) and (1, 1), which leaves (0, 2) as a
// single piece. In the second case the raised middle cell belongs to each possible 2 x 2 square,
// so nine single pieces remain.
TEST(LevelEditorRules, FloorsTakeTheLargestSquareOfFreeEqualCells) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int size;
        std::vector<std::string> expected;  // hole edges left out
    };
    const std::vector<Case> cases = {
        {"a 3 x 3 block with free cells beside it is one piece", {"fff.", "fff.", "fff.", "...."}, 5, {"0,0:Floors_3x3@0"}},
        {"a change of height inside the block limits it", {"fff", "fFf", "fff"}, 3,
         {"0,0:Floors_1x1@0", "1,0:Floors_1x1@0", "2,0:Floors_1x1@0", "0,1:Floors_1x1@0", "1,1:Floors_1x1@0",
          "2,1:Floors_1x1@0", "0,2:Floors_1x1@0", "1,2:Floors_1x1@0", "2,2:Floors_1x1@0"}},
        // A side of 2 needs the first column three cells high.
        {"a 2 x 2 block at the map's edge stays single pieces", {"ff", "ff"}, 2,
         {"0,0:Floors_1x1@0", "1,0:Floors_1x1@0", "0,1:Floors_1x1@0", "1,1:Floors_1x1@0"}},
        {"a 2 x 2 block with its first column three high", {"ff.", "ff.", "f.."}, 4, {"0,0:Floors_2x2@0", "0,2:Floors_1x1@0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> floors = Pieces(MapOf(c.rows, c.size));
        // Floors beside free cells also bring Holes pieces. They are dropped here so that the
        // expected lists hold floors alone.
        std::erase_if(floors, [](const std::string& p) { return p.find("Holes") != std::string::npos; });
        EXPECT_EQ(floors, c.expected);
    }
}

// Reading the yaws from the row "bcht": the blocker at x = 0 has only its +y neighbour empty and
// gets 270; the column at x = 1 also has the hole on its +x side and gets 0 first; the transparent
// blocker at x = 3 has the hole on its -x side and gets 180, then 270. No edge faces the outside
// of the map. The transparent blocker brings no floor or piece of its own, just edges.
TEST(LevelEditorRules, BlockersAndColumnsStandOnAFloorAndEveryFilledCellEdgesItsEmptyNeighbours) {
    // A transparent blocker is no empty cell, so it has edges too; a hole has none.
    EXPECT_EQ(Pieces(MapOf({"bcht"}, 4)),
              (std::vector<std::string>{"0,0:Floors_1x1@0", "0,0:Blockers_1x1@0", "0,0:Holes_1x1@270", "1,0:Floors_1x1@0",
                                        "1,0:Columns_1x1@0", "1,0:Holes_1x1@0", "1,0:Holes_1x1@270", "3,0:Holes_1x1@180",
                                        "3,0:Holes_1x1@270"}));
}

TEST(LevelEditorRules, WallsRunAlongTheirRowOrColumnAndCornersGetColumns) {
    // Row 0 floors, row 1 a run of four walls: the first three are one piece, the fourth a
    // piece of its own; a wall column of walls meeting at a corner.
    LevelEditorMap row = MapOf({"ffff.", "wwww.", "....."}, 5);
    EXPECT_EQ(row.GetWallSize(0, 1), Editor::WallSize::LARGE);
    EXPECT_EQ(row.GetWallType(0, 1), Editor::WallType::HORIZONTAL);
    // The run holds four walls, yet 3 is the answer for its first cell, in line with the 1x3 piece
    // expected below. The fourth wall, at x = 3, then has no partner left and becomes a 1x1 piece.
    EXPECT_EQ(row.GetSameWallNearbyCount(0, 1, Editor::WallType::HORIZONTAL, Editor::WallSize::LARGE), 3);
    std::vector<std::string> walls;
    // The search for "Wall" lets both Walls and WallColumns lists through, so a column placed by
    // mistake in a straight run would show up as an extra entry. Floors and hole edges are left
    // out.
    for (const std::string& p : Pieces(row))
        if (p.find("Wall") != std::string::npos) walls.push_back(p);
    EXPECT_EQ(walls, (std::vector<std::string>{"0,1:WallsLarge_1x3@-90", "3,1:WallsLarge_1x1@-90"}));

    // The cell at (x, y) is asked for its size and type, and piece must be among the pieces of the
    // whole map; the other pieces are not compared.
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int x, y;
        Editor::WallSize size;
        Editor::WallType type;
        std::string piece;
    };
    // Size and list name are separate expectations: the second and third cases are both MEDIUM
    // corners, yet one draws from WallColumnsSmall_1x1 and the other from WallColumnsMedium_1x1.
    // The "!" of the third means that the list's last entry is kept out of the draw. A vertical
    // wall has yaw 180, where the horizontal run above has -90.
    const std::vector<Case> cases = {
        {"nothing below: small", {"w..", "w..", "..."}, 0, 0, Editor::WallSize::SMALL, Editor::WallType::VERTICAL,
         "0,0:WallsSmall_1x1@180"},
        {"closed in on three sides: medium", {".f.", "fwf", ".f."}, 1, 1, Editor::WallSize::MEDIUM,
         Editor::WallType::CORNER, "1,1:WallColumnsSmall_1x1@0"},
        {"a corner among walls, all eight around", {"fff", "fww", "fwf"}, 1, 1, Editor::WallSize::MEDIUM,
         Editor::WallType::CORNER, "1,1:WallColumnsMedium_1x1@0!"},
        {"a corner with open cells around", {".f.", ".ww", ".w."}, 1, 1, Editor::WallSize::LARGE, Editor::WallType::CORNER,
         "1,1:WallColumnsLarge_1x1@0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Size 3 makes the map end where the drawing ends, so a middle cell has its eight
        // neighbours inside the map and nothing beyond them.
        LevelEditorMap map = MapOf(c.rows, 3);
        EXPECT_EQ(map.GetWallSize(c.x, c.y), c.size);
        EXPECT_EQ(map.GetWallType(c.x, c.y), c.type);
        const auto pieces = Pieces(map);
        EXPECT_NE(std::find(pieces.begin(), pieces.end(), c.piece), pieces.end()) << testing::PrintToString(pieces);
    }
}

TEST(LevelEditorRules, HoleEdgesFaceEmptyNeighboursThenLowerOnes) {
    // The raised floor at (1, 1): empty on +x and -y, lower on -x, as high on +y.
    LevelEditorMap map = MapOf({".h.", "fF.", "..."}, 3);
    // Puts a floor level with (1, 1) on its +y side. Equal height gives no edge, so 270, the yaw
    // for +y, must be missing from the result.
    map.At(1, 2).Tile.TileType = LeveEditorTileType::FLOOR;
    map.At(1, 2).Height = 1;
    std::vector<std::string> edges;
    for (const ChosenAsset& a : ChooseCellAssets(map, 1, 1))
        if (a.List == "Holes_1x1") edges.push_back(std::to_string(static_cast<int>(a.Yaw)));
    // The order is part of the check: 0 (+x) and 90 (-y, the hole) come from empty neighbours, and
    // 180 (-x, the lower floor) comes after them, from the second pass over the sides.
    EXPECT_EQ(edges, (std::vector<std::string>{"0", "90", "180"}));
    // The map has size 3, so (-1, 0), (5, 5) and (3, 0) lie outside it. Neighbour checks may ask
    // for such cells: they read as used, empty and NONE, and marking one as used must do no harm.
    EXPECT_TRUE(map.GetIsUsed(-1, 0)) << "outside reads as used";
    map.SetIsUsed(-1, 0);
    EXPECT_TRUE(map.IsEmptyTile(5, 5));
    EXPECT_EQ(map.GetTileType(3, 0), LeveEditorTileType::NONE);
}

// The later marker of a cell wins; old pieces go, with the references to them.
TEST(LevelEditorGenerate, TheLaterMarkerOfACellWinsAndAnEarlierRunIsCleared) {
    Game::RegisterComponentTypes();
    // MAX_SIZE is 1 and both markers count for the same cell: First has no transform, and Later's
    // offsets of 0.4 and -0.3 stay within half a cell. Later sits one level deeper, under Group,
    // so markers have to be found below the direct children of the source holder as well.
    // OldPiece, under the target holder, stands for an earlier run, and Light refers to it.
    const Json scene = Engine::JsonText::ParseOrdered(R"({"objects": [
      {"id": 1, "name": "Editor", "components": [
        {"type": "Game.Level.LevelEditor.LevelEditor", "fields": {"ThemePrefab": {"template": "T"}, "HolderTarget": {"ref": 2},
         "HolderSource": {"ref": 3}, "HolderLogicPart": {"ref": 4}, "MAX_SIZE": 1, "SetupLight": {"ref": 9, "component": "DeveloperNote"}}}]},
      {"id": 2, "name": "Target", "parent": 1},
      {"id": 3, "name": "Source", "parent": 1},
      {"id": 4, "name": "Logic", "parent": 1},
      {"id": 5, "name": "First", "parent": 3, "components": [{"type": "Game.Level.LevelEditorTile", "fields": {"TileType": "FLOOR"}}]},
      {"id": 6, "name": "Group", "parent": 3},
      {"id": 7, "name": "Later", "parent": 6, "transform": {"position": [0.4, 0, -0.3]},
       "components": [{"type": "Game.Level.LevelEditorTile", "fields": {"TileType": "BLOCKER"}}]},
      {"id": 8, "name": "OldPiece", "parent": 2},
      {"id": 9, "name": "Light", "components": [{"type": "DeveloperNote", "fields": {"Target": {"ref": 8}}}]}
    ]})");
    auto file = LevelSceneFile::FromJson(scene, "room");
    const Json piece = Engine::JsonText::ParseOrdered(R"({"objects": [{"id": 1, "name": "Piece"}]})");
    // The template carries a fixed UID; the check near the end expects a new one in its place,
    // since copies sharing a UID would clash.
    const Json blocker = Engine::JsonText::ParseOrdered(R"({"objects": [{"id": 1, "name": "Blocker",
      "components": [{"type": "Game.Level.Components.LevelTileBlockerBehaviour", "fields": {"UID": "same"}}]}]})");
    const Json theme = Engine::JsonText::ParseOrdered(R"({"objects": [{"id": 1, "components": [{"type": "Game.Level.LevelEditorTheme",
      "fields": {"Floors_1x1": [{"template": "P"}], "Blockers_1x1": [{"template": "P"}]}}]}]})");
    int uids = 0;
    GenerateServices services;
    // Fixed answers make the result repeatable. A key other than "T" and "P" returns the blocker,
    // so the test does not depend on the name under which the generator asks for it. Index 0 fits
    // a list with one entry, and the UIDs count up from "uid-1".
    services.LoadTemplate = [&](const std::string& key) { return key == "T" ? theme : key == "P" ? piece : blocker; };
    services.RandomIndex = [](int) { return 0; };
    services.NewUid = [&] { return "uid-" + std::to_string(++uids); };
    services.IsLevelComponent = [](const std::string& type) { return type.rfind("Game.Level.Components.", 0) == 0; };
    const auto result = GenerateLevel(file, services);
    EXPECT_EQ(result.Removed, 1);
    EXPECT_EQ(result.Pieces, 2) << "the blocker's floor and the blocker";
    EXPECT_EQ(result.TileBlockers, 1);
    // gtest evaluates the streamed part only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(result.Warnings.empty()) << result.Warnings.front();
    std::vector<std::string> names;
    for (const Json& o : file.Objects()) names.push_back(o.value("name", ""));
    // Kept objects stay in their order and new ones are added at the end. The positions used below
    // come from this list: 7 is Light and 10 is the Blocker. The markers and their holders stay,
    // which is what allows another run.
    EXPECT_EQ(names, (std::vector<std::string>{"Editor", "Target", "Source", "Logic", "First", "Group", "Later", "Light",
                                               "Piece", "Piece", "Blocker"}));
    EXPECT_EQ(file.Objects()[7]["components"][0]["fields"]["Target"], nullptr) << "the reference to the cleared piece";
    EXPECT_EQ(file.Objects()[10]["components"][0]["fields"]["UID"], "uid-1");
    // Object 4 is the HolderLogicPart of the editor, so tile blockers go there and not under the
    // target holder.
    EXPECT_EQ(file.Objects()[10]["parent"], 4);
    // What it leaves loads as the game loads it.
    EXPECT_NO_THROW(CheckFileAsTheGameLoads(Engine::JsonText::Dump(file.Document()), "room"));

    // The lighting set-up's room list loses the cleared rooms (kept ones stay in order); another
    // list keeps an empty place.
    Json lit = file.Document();
    lit["objects"].push_back(Engine::JsonText::ParseOrdered(R"({"id": 50, "name": "Lighting", "components": [{"type": "Lighting",
      "fields": {"Interior": {"InteriorRooms": [{"ref": 2}, {"ref": 60}, {"ref": 3}, {"ref": 61}]}, "Others": [{"ref": 60}]}}]})"));
    // Objects 60 and 61 hang under the target and logic holders, the two that a run clears, while
    // the rooms 2 and 3 in the list are holders and stay.
    lit["objects"].push_back(Engine::JsonText::ParseOrdered(R"({"id": 60, "name": "OldRoom", "parent": 2})"));
    lit["objects"].push_back(Engine::JsonText::ParseOrdered(R"({"id": 61, "name": "OldLogic", "parent": 4})"));
    auto relit = LevelSceneFile::FromJson(lit, "room");
    GenerateLevel(relit, services);
    // Lighting is at position 8 now: the eight objects from Editor to Light stay, the two pieces
    // and the blocker of the first run are cleared from before it, and the new ones are added
    // after it.
    const Json& fields = relit.Objects()[8]["components"][0]["fields"];
    EXPECT_EQ(fields["Interior"]["InteriorRooms"], Engine::JsonText::ParseOrdered(R"([{"ref": 2}, {"ref": 3}])"));
    EXPECT_EQ(fields["Others"], Engine::JsonText::ParseOrdered("[null]"));
}

}  // namespace
