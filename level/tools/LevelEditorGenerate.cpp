/*
 * Rebuilds a level's generated objects inside the scene's JSON from its tile markers.
 * GenerateLevel clears the two output holders, fills a LevelEditorMap from the markers, then walks
 * the map and appends template copies for the theme list names and yaws that ChooseCellAssets
 * returns. The map must be complete before the first cell is chosen, because the rules look at
 * neighbours. One floor or wall piece can cover several cells, so the used flags carry over to
 * later cells and the outcome depends on walking upward in x and y. The scene is changed in memory
 * only; saving is left to the caller.
 */
#include "level/tools/LevelEditorGenerate.h"

#include <map>
#include <set>
#include <stdexcept>
#include <utility>

#include "frame/Constants.h"
#include "frame/Utils/TilePos.h"

namespace Game::Level::Tools {

using LevelEditor::WallSize;
using LevelEditor::WallType;
using Tile = LeveEditorTileType;

// A negative size becomes 0, which gives a map with no cells where IsInBorders is false
// everywhere. Both factors are widened before they are multiplied, so the product is not computed
// in int.
LevelEditorMap::LevelEditorMap(int size)
    : _size(std::max(size, 0)), _cells(static_cast<std::size_t>(_size) * static_cast<std::size_t>(_size)) {}

// Cells with the same x lie together: in a map of size 60, (2, 5) is index 2 * 60 + 5 = 125. There
// is no border test here, and y = 60 would land on the next x, so callers check IsInBorders first.
MapTileData& LevelEditorMap::At(int x, int y) { return _cells[static_cast<std::size_t>(x) * _size + y]; }
const MapTileData& LevelEditorMap::At(int x, int y) const { return _cells[static_cast<std::size_t>(x) * _size + y]; }

bool LevelEditorMap::IsEmptyTile(int x, int y) const {
    const Tile type = GetTileType(x, y);
    return type == Tile::NONE || type == Tile::HOLE;
}

LeveEditorTileType LevelEditorMap::GetTileType(int x, int y) const {
    return IsInBorders(x, y) ? At(x, y).Tile.TileType : Tile::NONE;
}

void LevelEditorMap::SetIsUsed(int x, int y) {
    if (IsInBorders(x, y)) At(x, y).IsUsedForWalls = true;
}

bool LevelEditorMap::GetIsUsed(int x, int y) const { return !IsInBorders(x, y) || At(x, y).IsUsedForWalls; }

// The neighbour at y - 1 is tested first, so a wall with NONE there is SMALL whatever its other
// sides hold. Outside the map counts as NONE: walls at y = 0 are SMALL. A HOLE is not NONE, so it
// counts as a tile here.
WallSize LevelEditorMap::GetWallSize(int x, int y) const {
    if (GetTileType(x, y - 1) == Tile::NONE) return WallSize::SMALL;
    if (GetTileType(x, y + 1) != Tile::NONE && GetTileType(x + 1, y) != Tile::NONE && GetTileType(x - 1, y) != Tile::NONE)
        return WallSize::MEDIUM;
    return WallSize::LARGE;
}

// A wall with wall neighbours on both axes and a wall with none at all both end as CORNER; a
// straight piece needs neighbours on exactly one axis.
WallType LevelEditorMap::GetWallType(int x, int y) const {
    const bool alongX = GetTileType(x - 1, y) == Tile::WALL || GetTileType(x + 1, y) == Tile::WALL;
    const bool alongY = GetTileType(x, y - 1) == Tile::WALL || GetTileType(x, y + 1) == Tile::WALL;
    if (alongX && !alongY) return WallType::HORIZONTAL;
    if (alongY && !alongX) return WallType::VERTICAL;
    return WallType::CORNER;
}

// Counts this cell plus the next ones toward higher x or y that one piece can cover, at most 3.
// For five equal walls at x = 4 to 8 the run from 4 is 3 and, once those are marked, the run from
// 7 is 2.
int LevelEditorMap::GetSameWallNearbyCount(int x, int y, WallType type, WallSize size) const {
    int count = 1;
    for (int step = 1; count < 3; ++step) {
        const int nx = type == WallType::HORIZONTAL ? x + step : x;
        const int ny = type == WallType::HORIZONTAL ? y : y + step;
        // The next cell has the previous wall beside it on the run's axis, so its type is either
        // the run's own or CORNER; ruling out CORNER is enough to keep one direction.
        if (GetTileType(nx, ny) != Tile::WALL || GetWallType(nx, ny) == WallType::CORNER || GetIsUsed(nx, ny) ||
            GetWallSize(nx, ny) != size)
            break;
        ++count;
    }
    return count;
}

namespace {

// The words become part of theme list names such as WallsMedium_1x2, so they have to match the
// theme's keys.
const char* WallSizeName(WallSize size) {
    switch (size) {
        case WallSize::SMALL: return "Small";
        case WallSize::MEDIUM: return "Medium";
        case WallSize::LARGE: return "Large";
    }
    return "Small";
}

// Adds at most one square floor piece with (x, y) as its lowest corner and marks each cell it
// covers, so that those cells add no floor of their own when the walk reaches them.
void ChooseFloor(LevelEditorMap& map, int x, int y, std::vector<ChosenAsset>& out) {
    MapTileData& cell = map.At(x, y);
    if (cell.IsUsedForFloors) return;
    const Tile type = cell.Tile.TileType;
    // These tiles get a floor of their own and never join a larger one, since fit below accepts
    // FLOOR cells only.
    if (type == Tile::WALL || type == Tile::BLOCKER || type == Tile::COLUMN) {
        cell.IsUsedForFloors = true;
        out.push_back({"Floors_1x1"});
        return;
    }
    // NONE, HOLE and TRANSPARENT_BLOCKER cells get no floor piece.
    if (type != Tile::FLOOR) return;
    const auto fit = [&](int cx, int cy) {
        if (!map.IsInBorders(cx, cy)) return false;
        const MapTileData& c = map.At(cx, cy);
        // Heights are compared exactly, so even a tiny difference between two markers keeps their
        // cells out of one piece.
        return c.Tile.TileType == Tile::FLOOR && !c.IsUsedForFloors && c.Height == cell.Height;
    };
    int largest = 0;
    for (int i = 0; i <= 2; ++i) {
        bool ok = true;
        for (int k = 0; k < i && ok; ++k) ok = fit(x + k, y) && fit(x + k, y + 1) && fit(x + k, y + 2);
        for (int j = 0; j <= i && ok; ++j) ok = fit(x + i, y + j);
        if (ok) largest = i;
    }
    const int side = largest + 1;
    for (int dx = 0; dx < side; ++dx)
        for (int dy = 0; dy < side; ++dy)
            if (map.IsInBorders(x + dx, y + dy)) map.At(x + dx, y + dy).IsUsedForFloors = true;
    out.push_back({side == 1 ? "Floors_1x1" : side == 2 ? "Floors_2x2" : "Floors_3x3"});
}

// A straight run gets one piece at its first cell and is marked as a whole, so its other cells
// return at the first test. Corners stay unmarked: each gets its own column, and runs stop at them
// because of their type.
void ChooseWall(LevelEditorMap& map, int x, int y, std::vector<ChosenAsset>& out) {
    if (map.GetTileType(x, y) != Tile::WALL || map.GetIsUsed(x, y)) return;
    const WallSize size = map.GetWallSize(x, y);
    const WallType type = map.GetWallType(x, y);
    if (type == WallType::CORNER) {
        // A corner is small when NONE lies at y - 1 or FLOOR lies at y + 1. Otherwise its eight
        // neighbours decide: a single NONE among them, the outside of the map included, makes it
        // large instead of medium.
        if (map.GetTileType(x, y - 1) != Tile::NONE && map.GetTileType(x, y + 1) != Tile::FLOOR) {
            bool surrounded = true;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    if ((dx != 0 || dy != 0) && map.GetTileType(x + dx, y + dy) == Tile::NONE) surrounded = false;
            // The medium column never uses its list's last entry: with five entries the draw is
            // among the first four, and a list of one leaves nothing to draw.
            out.push_back(surrounded ? ChosenAsset{"WallColumnsMedium_1x1", 0.0f, true} : ChosenAsset{"WallColumnsLarge_1x1"});
        } else {
            out.push_back({"WallColumnsSmall_1x1"});
        }
        return;
    }
    const int run = map.GetSameWallNearbyCount(x, y, type, size);
    const bool horizontal = type == WallType::HORIZONTAL;
    for (int step = 0; step < run; ++step) map.SetIsUsed(horizontal ? x + step : x, horizontal ? y : y + step);
    // A medium run of two cells along x gives WallsMedium_1x2 with yaw -90.
    out.push_back({std::string("Walls") + WallSizeName(size) + "_1x" + std::to_string(run), horizontal ? -90.0f : 180.0f});
}

// Each side gets at most one edge, since a neighbour is either empty or not. A floor at height 1
// with a hole at x + 1 and a floor of height 0 at y + 1 gets yaws 0 and 270. The border tests
// matter because IsEmptyTile is true outside the map, where no edge is wanted.
void ChooseHoleEdges(const LevelEditorMap& map, int x, int y, std::vector<ChosenAsset>& out) {
    if (map.IsEmptyTile(x, y)) return;
    struct Side {
        int dx, dy;
        float yaw;
    };
    static constexpr Side sides[] = {{1, 0, 0.0f}, {0, -1, 90.0f}, {-1, 0, 180.0f}, {0, 1, 270.0f}};
    for (const Side& side : sides)
        if (map.IsInBorders(x + side.dx, y + side.dy) && map.IsEmptyTile(x + side.dx, y + side.dy))
            out.push_back({"Holes_1x1", side.yaw});
    // The strict comparison gives the edge of a step to its higher cell only; equal heights give
    // none.
    for (const Side& side : sides) {
        const int nx = x + side.dx, ny = y + side.dy;
        if (map.IsInBorders(nx, ny) && !map.IsEmptyTile(nx, ny) && map.At(nx, ny).Height < map.At(x, y).Height)
            out.push_back({"Holes_1x1", side.yaw});
    }
}

}  // namespace

// Meant for one call per cell. A repeated call would not add the floor or a straight wall again,
// but it would repeat corner columns, blockers, columns and hole edges, which leave no mark.
std::vector<ChosenAsset> ChooseCellAssets(LevelEditorMap& map, int x, int y) {
    std::vector<ChosenAsset> chosen;
    if (!map.IsInBorders(x, y)) return chosen;
    ChooseFloor(map, x, y, chosen);
    ChooseWall(map, x, y, chosen);
    const Tile type = map.GetTileType(x, y);
    if (type == Tile::BLOCKER) chosen.push_back({"Blockers_1x1"});
    if (type == Tile::COLUMN) chosen.push_back({"Columns_1x1"});
    ChooseHoleEdges(map, x, y, chosen);
    return chosen;
}

namespace {

// These are compared exactly with the "type" strings of components in scenes and templates.
const std::string kEditorType = "Game.Level.LevelEditor.LevelEditor";
const std::string kMarkerType = "Game.Level.LevelEditorTile";
const std::string kThemeType = "Game.Level.LevelEditorTheme";
const std::string kGridPointType = "Game.Level.Components.LevelGridPointBehaviour";

const std::map<std::string, Tile>& TileTypeNames() {
    static const std::map<std::string, Tile> names = {
        {"NONE", Tile::NONE},     {"FLOOR", Tile::FLOOR}, {"WALL", Tile::WALL},
        {"BLOCKER", Tile::BLOCKER}, {"COLUMN", Tile::COLUMN}, {"HOLE", Tile::HOLE},
        {"TRANSPARENT_BLOCKER", Tile::TRANSPARENT_BLOCKER}};
    return names;
}

// The scene has passed the game's check, so a value is of its field's kind.
Tile ReadTileType(const Json& fields) {
    // A marker without the field means FLOOR, whereas a cell without a marker stays NONE.
    if (!fields.contains("TileType")) return Tile::FLOOR;
    const Json& value = fields["TileType"];
    // The value may be the enum's name or its number; a name missing from the table makes at()
    // throw std::out_of_range.
    if (value.is_string()) return TileTypeNames().at(value.get<std::string>());
    return static_cast<Tile>(value.get<int>());
}

LevelEditorTileConfig ReadConfig(const Json& fields) {
    LevelEditorTileConfig config;
    if (!fields.contains("Config") || !fields["Config"].is_object()) return config;
    const Json& c = fields["Config"];
    if (c.contains("RoomId")) config.RoomId = c["RoomId"].get<int>();
    if (c.contains("ScaleID")) config.ScaleID = c["ScaleID"].get<int>();
    if (c.contains("VariationID")) config.VariationID = c["VariationID"].get<int>();
    return config;
}

bool HasComponent(const Json& object, const std::string& type) {
    if (!object.contains("components") || !object["components"].is_array()) return false;
    for (const Json& c : object["components"])
        if (c.contains("type") && c["type"] == type) return true;
    return false;
}

// Null means there is no such component. One without "fields" gives the shared empty object, so a
// marker that relies on defaults still counts. Active and enabled flags are not looked at. The
// pointer leads into the object and must not outlive a change to it.
const Json* ComponentFields(const Json& object, const std::string& type) {
    static const Json empty = Json::object();
    if (!object.contains("components") || !object["components"].is_array()) return nullptr;
    for (const Json& c : object["components"])
        if (c.contains("type") && c["type"] == type) return c.contains("fields") ? &c["fields"] : &empty;
    return nullptr;
}

// Descendants in depth-first pre-order: a child, its descendants, then the next child.
void Descendants(const LevelSceneFile& scene, std::int64_t id, std::vector<std::size_t>& out) {
    for (std::size_t child : ChildrenOf(scene, id)) {
        out.push_back(child);
        Descendants(scene, scene.Objects()[child]["id"].get<std::int64_t>(), out);
    }
}

// Drops references to removed objects: from lists named "InteriorRooms" (the lighting
// set-up's room list), from the end; elsewhere they become empty.
void ForgetRemoved(Json& value, const std::set<std::int64_t>& removed, bool inRoomList) {
    const auto isRemovedRef = [&](const Json& v) {
        return v.is_object() && v.contains("ref") && v["ref"].is_number_integer() &&
               removed.count(v["ref"].get<std::int64_t>()) != 0;
    };
    if (value.is_object()) {
        for (auto& [key, item] : value.items()) {
            // A reference is replaced from its container, so each item is tested before the
            // recursion goes into it.
            if (isRemovedRef(item))
                item = nullptr;
            else
                ForgetRemoved(item, removed, key == "InteriorRooms");
        }
    } else if (value.is_array()) {
        // Going down keeps the remaining indices right when erase shifts entries: erasing index 1
        // of four moves only 2 and 3, which are already done.
        for (std::size_t i = value.size(); i-- > 0;) {
            if (!isRemovedRef(value[i])) {
                ForgetRemoved(value[i], removed, false);
            } else if (inRoomList) {
                value.erase(i);
            } else {
                // Other lists keep their length, so the remaining entries stay at their positions.
                value[i] = nullptr;
            }
        }
    }
}

}  // namespace

// The editor, holders, theme and map size are checked before the first change, so a failure there
// leaves the scene as it was. An exception from a service later on leaves it partly rebuilt.
GenerateResult GenerateLevel(LevelSceneFile& scene, const GenerateServices& services) {
    const auto editors = scene.ActiveComponents([](const std::string& type) { return type == kEditorType; });
    if (editors.empty()) throw std::runtime_error(scene.FileLabel() + ": no active " + kEditorType);
    const std::size_t editorObject = editors.front().Object;
    // A copy, because the objects are removed and appended below. The const overload of Fields is
    // chosen so that reading adds nothing to the scene.
    const Json editor = std::as_const(scene).Fields(editors.front());
    const std::string where = scene.FileLabel() + ": " + scene.ObjectLabel(editorObject) + ", field '";
    // Holders are kept as ids, since an index may no longer fit once objects are removed.
    const auto holder = [&](const char* field) -> std::int64_t {
        if (!editor.contains(field) || !editor[field].is_object() || !editor[field].contains("ref"))
            throw std::runtime_error(where + field + "' names no object");
        return editor[field]["ref"].get<std::int64_t>();
    };
    const std::int64_t target = holder("HolderTarget");
    const std::int64_t source = holder("HolderSource");
    const std::int64_t logic = holder("HolderLogicPart");
    if (!editor.contains("ThemePrefab") || !editor["ThemePrefab"].is_object())
        throw std::runtime_error(where + "ThemePrefab' names no template");
    const std::string themeKey = editor["ThemePrefab"]["template"].get<std::string>();
    const int mapSize = editor.contains("MAX_SIZE") ? editor["MAX_SIZE"].get<int>() : 60;
    // The upper limit keeps the map at 1024 * 1024 = 1048576 cells, all of which are allocated and
    // walked.
    if (mapSize <= 0 || mapSize > 1024) throw std::runtime_error(where + "MAX_SIZE' is " + std::to_string(mapSize) + ", not 1 to 1024");

    const Json themeTemplate = services.LoadTemplate(themeKey);
    // Points into themeTemplate, which therefore has to live until the last piece is drawn.
    const Json* theme = nullptr;
    for (const Json& o : themeTemplate["objects"])
        if ((theme = ComponentFields(o, kThemeType)) != nullptr) break;
    if (theme == nullptr) throw std::runtime_error("Resources/" + themeKey + ".json: no " + kThemeType);

    GenerateResult result;
    std::set<std::string> warned;
    // The same list can fail for hundreds of cells; the set lets each text through once.
    const auto warnOnce = [&](const std::string& text) {
        if (warned.insert(text).second) result.Warnings.push_back(text);
    };

    // Clear what an earlier run placed.
    std::set<std::int64_t> removed;
    // Ids are collected for both holders before anything is removed, so the child indices stay
    // right during the loop. The holders themselves stay.
    for (std::int64_t parent : {target, logic})
        for (std::size_t child : ChildrenOf(scene, parent))
            CollectSubtree(scene, scene.Objects()[child]["id"].get<std::int64_t>(), removed);
    result.Removed = RemoveObjects(scene, removed);
    if (!removed.empty()) ForgetRemoved(scene.Objects(), removed, false);

    // The working map; later markers of a cell win.
    LevelEditorMap map(mapSize);
    std::vector<std::size_t> sourceObjects;
    Descendants(scene, source, sourceObjects);
    for (std::size_t index : sourceObjects) {
        const Json* fields = ComponentFields(scene.Objects()[index], kMarkerType);
        if (fields == nullptr) continue;
        const Engine::Vector3 p = scene.WorldPosition(index);
        // The map's y is the world's z, and world y becomes the height: a marker at (3, 0.5, 7)
        // sets cell (3, 7) to height 0.5.
        const int x = Utils::RoundToInt(p.x), y = Utils::RoundToInt(p.z);
        if (!map.IsInBorders(x, y)) {
            result.Warnings.push_back(scene.FileLabel() + ": marker " + scene.ObjectLabel(index) + " lies on cell (" +
                                      std::to_string(x) + ", " + std::to_string(y) + "), outside the " +
                                      std::to_string(mapSize) + " x " + std::to_string(mapSize) + " map; skipped");
            continue;
        }
        MapTileData& cell = map.At(x, y);
        cell.Tile.TileType = ReadTileType(*fields);
        cell.Tile.Config = ReadConfig(*fields);
        cell.Height = p.y;
    }

    // The first grid point on each cell.
    std::map<std::pair<int, int>, std::size_t> gridPoints;
    for (std::size_t i = 0; i < scene.Objects().size(); ++i) {
        if (!HasComponent(scene.Objects()[i], kGridPointType)) continue;
        const Engine::Vector3 p = scene.WorldPosition(i);
        // emplace leaves an existing key alone, which is what keeps the first point.
        gridPoints.emplace(std::pair{Utils::RoundToInt(p.x), Utils::RoundToInt(p.z)}, i);
    }

    std::map<std::string, Json> templates;
    // Loads each template once per run. Adding to a std::map does not move its elements, so
    // references returned earlier stay valid.
    const auto templateOf = [&](const std::string& key) -> const Json& {
        auto it = templates.find(key);
        if (it == templates.end()) it = templates.emplace(key, services.LoadTemplate(key)).first;
        return it->second;
    };
    const auto place = [&](const std::string& key, std::int64_t parent, Engine::Vector3 at, std::optional<float> yaw) {
        std::vector<std::size_t> copied;
        AppendTemplateCopy(scene, templateOf(key), parent, at, yaw, &copied);
        // Copies of one template would share its UIDs.
        for (std::size_t index : copied) {
            Json& object = scene.Objects()[index];
            if (!object.contains("components")) continue;
            // Assigning through c["fields"] also creates the object when the template left it out.
            for (Json& c : object["components"])
                if (c.contains("type") && c["type"].is_string() && services.IsLevelComponent(c["type"].get<std::string>()))
                    c["fields"]["UID"] = services.NewUid();
        }
    };

    // Pieces mark cells at higher x and y, which this order reaches later. Random draws follow the
    // same order, so another order would also change which entries are drawn.
    for (int y = 0; y < map.Size(); ++y) {
        for (int x = 0; x < map.Size(); ++x) {
            const float height = map.At(x, y).Height;
            const Engine::Vector3 at{static_cast<float>(x), height, static_cast<float>(y)};
            // Cells without a marker have height 0, so a grid point there is moved to 0 as well.
            if (auto point = gridPoints.find({x, y}); point != gridPoints.end()) {
                const Engine::Vector3 p = scene.WorldPosition(point->second);
                // Points that already fit within the tolerance keep their stored position, so
                // rounding noise does not alter the scene on each run.
                if (std::fabs(p.y - height) >= 1e-4f) {
                    Json& object = scene.Objects()[point->second];
                    const auto parent = object.contains("parent") && object["parent"].is_number_integer()
                                            ? scene.FindObject(object["parent"].get<std::int64_t>())
                                            : std::nullopt;
                    // The stored position is relative to the parent, so the world target goes
                    // through the parent's inverse. Under an unrotated, unscaled parent at height
                    // 2, a cell height of 0.5 becomes a local y of -1.5.
                    const Engine::Matrix4 toParent =
                        parent ? scene.WorldMatrix(*parent).Inverse() : Engine::Matrix4::Identity();
                    const Engine::Vector3 local = toParent.MultiplyPoint({p.x, height, p.z});
                    object["transform"]["position"] = Json::array({Coordinate(local.x), Coordinate(local.y), Coordinate(local.z)});
                    ++result.GridPointsMoved;
                }
            }
            for (const ChosenAsset& asset : ChooseCellAssets(map, x, y)) {
                const Json* list = theme->contains(asset.List) ? &(*theme)[asset.List] : nullptr;
                // A missing list, a value that is not a list and a list used up by ExceptLast all
                // give 0 or less, so RandomIndex is never asked to draw from nothing.
                const int count = list && list->is_array() ? static_cast<int>(list->size()) - (asset.ExceptLast ? 1 : 0) : 0;
                if (count <= 0) {
                    warnOnce("Resources/" + themeKey + ".json: theme list '" + asset.List + "' has no entry to draw; " +
                             "such pieces are not placed");
                    continue;
                }
                const Json& entry = (*list)[static_cast<std::size_t>(services.RandomIndex(count))];
                // An empty entry keeps its share of the draws: with one among four, about a
                // quarter of them place nothing.
                if (!entry.is_object() || !entry.contains("template")) {
                    warnOnce("Resources/" + themeKey + ".json: theme list '" + asset.List +
                             "' holds an empty entry; where it is drawn nothing is placed");
                    continue;
                }
                place(entry["template"].get<std::string>(), target, at, asset.Yaw);
                ++result.Pieces;
            }
            const Tile type = map.At(x, y).Tile.TileType;
            // Decided per cell, not per piece: a wall run of three cells has one wall piece but
            // three tile blockers.
            if (type == Tile::WALL || type == Tile::BLOCKER || type == Tile::TRANSPARENT_BLOCKER || type == Tile::HOLE) {
                place(Constants::PREFAB_TILE_BLOCKER_PATH, logic, at, std::nullopt);
                ++result.TileBlockers;
            }
        }
    }
    return result;
}

}  // namespace Game::Level::Tools
