#pragma once
// The level editor's Generate over a scene file: the tile markers under the editor's
// `HolderSource` become a working map, each cell's floor, wall, blocker, column and hole-edge
// pieces are chosen from the theme's lists and placed under `HolderTarget`, walls, blockers
// and holes get a tile blocker under `HolderLogicPart`, and every cell's grid point takes the
// cell's height. What an earlier run placed is cleared first.
#include <functional>
#include <string>
#include <vector>

#include "level/editor/LevelEditor.h"
#include "level/editor/LevelEditorTile.h"
#include "level/tools/LevelDesignTools.h"

namespace Game::Level::Tools {

// One cell of the working map; it holds a marker's values, not the scene's marker.
struct MapTileData {
    struct Marker {
        LeveEditorTileType TileType = LeveEditorTileType::NONE;
        LevelEditorTileConfig Config;
    };
    Marker Tile;
    float Height = 0.0f;
    bool IsUsedForWalls = false;
    bool IsUsedForFloors = false;
};

// The MAX_SIZE x MAX_SIZE grid of cells, indexed (x, y), and the editor's cell rules.
class LevelEditorMap {
public:
    explicit LevelEditorMap(int size);
    int Size() const { return _size; }
    MapTileData& At(int x, int y);
    const MapTileData& At(int x, int y) const;

    bool IsInBorders(int x, int y) const { return x >= 0 && x < _size && y >= 0 && y < _size; }
    // Outside the borders, NONE or HOLE.
    bool IsEmptyTile(int x, int y) const;
    // NONE outside the borders.
    LeveEditorTileType GetTileType(int x, int y) const;
    // The cell's IsUsedForWalls; a write outside is ignored, a read outside gives true.
    void SetIsUsed(int x, int y);
    bool GetIsUsed(int x, int y) const;
    LevelEditor::WallSize GetWallSize(int x, int y) const;
    LevelEditor::WallType GetWallType(int x, int y) const;
    int GetSameWallNearbyCount(int x, int y, LevelEditor::WallType type, LevelEditor::WallSize size) const;

private:
    int _size;
    std::vector<MapTileData> _cells;
};

// A piece the rules chose for a cell: an entry of the theme list `List`, turned by `Yaw`.
struct ChosenAsset {
    std::string List;
    float Yaw = 0.0f;
    bool ExceptLast = false;  // the draw leaves out the list's last entry
    bool operator==(const ChosenAsset&) const = default;
};

// The floor, wall, blocker, column and hole-edge pieces of one cell, in that order; marks
// the cells they use.
std::vector<ChosenAsset> ChooseCellAssets(LevelEditorMap& map, int x, int y);

struct GenerateServices {
    // The checked JSON of a template of the data folder, by key.
    std::function<Json(const std::string& key)> LoadTemplate;
    // A uniform draw of 0 .. count - 1.
    std::function<int(int count)> RandomIndex;
    std::function<std::string()> NewUid;
    TypePredicate IsLevelComponent;
};

struct GenerateResult {
    int Removed = 0;  // objects cleared from the holders
    int Pieces = 0;
    int TileBlockers = 0;
    int GridPointsMoved = 0;
    std::vector<std::string> Warnings;
};
// Throws std::runtime_error naming file, object and field when the scene has no active level
// editor or the editor lacks a holder or its theme.
GenerateResult GenerateLevel(LevelSceneFile& scene, const GenerateServices& services);

}  // namespace Game::Level::Tools
