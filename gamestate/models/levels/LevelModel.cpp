/*
 * Holds one visited level: its heights, dug counts, loot, content records and walking grid. The
 * constructor adopts the saved records by UID; `Init` then fits the heights to the scene and
 * builds the grid, without which paths come back empty and teleports and ladders are ignored.
 * `RegisterContent` gives a scene object its saved record or lists a new one. Changes to saved
 * data set `_changed`, from which `SaveStamp` derives a number that stays the same while the level
 * needs no writing.
 */
#include "gamestate/models/levels/LevelModel.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <stdexcept>
#include <typeinfo>

#include "engine/TextEscape.h"
#include "frame/DebugLog.h"
#include "gamestate/definitions/DefinitionErrors.h"

namespace Model::Levels {

namespace {

// No text, empty text and pure whitespace all count as blank, as `all_of` is true for an empty
// range. The `unsigned char` parameter matters: `isspace` is undefined for negative values.
bool IsBlank(const std::optional<std::string>& text) {
    if (!text) return true;
    return std::all_of(text->begin(), text->end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

LevelModel::LevelModel(const LevelSession& levelSession, const ILevelDefinitions& definitions)
    : LevelName(levelSession.LevelName.value_or("")),
      HeightMap(levelSession.HeightMap),
      LootedMaterials(levelSession.LootedMaterials),
      _definitions(&definitions) {
    // A saved level repeating a UID, or holding a record without one, was not written by
    // us; the first record of a UID is the one the scene object would adopt, so it is kept.
    bool admittedAll = true;
    // Shared by all the content lists, so a UID is unique across kinds and not just within one
    // list. Each refusal also clears `admittedAll`, because the model then no longer matches the
    // stored file.
    auto admit = [&](const std::shared_ptr<ContentBase>& record) {
        if (!record) {
            admittedAll = false;
            return false;
        }
        if (IsBlank(record->UID)) {
            DebugLog::Log("DEBUG - Stored record without UID dropped from level '" + Engine::EscapeControlCharacters(LevelName) + "'", true);
            admittedAll = false;
            return false;
        }
        if (!CachedContents.emplace(*record->UID, record).second) {
            DebugLog::Log("DEBUG - Duplicite UID='" + Engine::EscapeControlCharacters(*record->UID) + "' in level '" + Engine::EscapeControlCharacters(LevelName) +
                              "'; the first record is kept",
                          true);
            admittedAll = false;
            return false;
        }
        return true;
    };
    // Counting first lets the map reserve its full size once instead of rehashing while the lists
    // load.
    std::size_t records = 0;
#define STRATA_COUNT_LIST(list, type) records += levelSession.list.size();
    STRATA_LEVEL_CONTENT_LISTS(STRATA_COUNT_LIST)
#undef STRATA_COUNT_LIST
    CachedContents.reserve(records);
// Lists load in the macro's order, so when two lists share a UID, the record from the earlier list
// wins.
#define STRATA_LOAD_LIST(list, type)             \
    list.reserve(levelSession.list.size());          \
    for (const auto& record : levelSession.list)     \
        if (admit(record)) list.push_back(record);
    STRATA_LEVEL_CONTENT_LISTS(STRATA_LOAD_LIST)
#undef STRATA_LOAD_LIST

    _isSessionFromLoad = !HeightMap.empty();
    CountDugTiles();
    // Holding the stored file's records as they are, the level needs no writing until it changes.
    if (levelSession.StoredStamp != 0 && admittedAll) {
        // Taking over the stored stamp lets `SaveStamp` keep answering with the same number until
        // something changes.
        _saveStamp = levelSession.StoredStamp;
        _changed = false;
    }
}

// Adds to the counters without resetting them, so it must run just once per model. The chest
// sources are counted separately: a removed, permanent tile with a `ChestId` of 5 in a loot area
// with a camp chest adds 1 dug tile, 1 permanent tile and 2 chests.
void LevelModel::CountDugTiles() {
    for (const auto& tile : ContentTiles) {
        if (!tile->IsRemoved) continue;
        ++TilesDigCount;
        if (tile->IsPermanent) ++TilesPermanentDigCount;
        // A save from a build with other game data may name a material this one lacks: the
        // tile's chests are not counted, and the record stays as it was saved.
        try {
            if (_definitions->IsCampChestInLootArea(tile->LootAreaId)) ++ChestsDigCount;
            if (tile->LootMaterials && _definitions->IsCampChestInLootMaterials(*tile->LootMaterials)) ++ChestsDigCount;
        } catch (const Definition::DefinitionNotFoundError& e) {
            DebugLog::Log("DEBUG - Level '" + Engine::EscapeControlCharacters(LevelName) + "' tile '" + Engine::EscapeControlCharacters(tile->UID.value_or("")) +
                              "' names game data this build lacks, its chests are not counted: " + e.what(),
                          true);
        }
        if (tile->ChestId > 0) ++ChestsDigCount;
    }
}

// Builds a fresh grid, so teleports and ladders must be registered after this call; connections
// made on an earlier grid are lost. A negative size throws before the dimensions or the grid are
// touched.
void LevelModel::Init(int levelWidth, int levelHeight) {
    _changed = true;
    if (levelWidth < 0 || levelHeight < 0)
        throw std::invalid_argument("LevelModel::Init: negative level size for '" + LevelName + "'");
    LevelWidth = levelWidth;
    LevelHeight = levelHeight;
    // Each factor is widened before multiplying, so a large level does not overflow `int`.
    const std::size_t count = static_cast<std::size_t>(levelWidth) * static_cast<std::size_t>(levelHeight);
    if (_isSessionFromLoad && HeightMap.size() != count) {
        // Stored heights that do not fit the scene would land on the wrong tiles: take the
        // scene's heights instead, as on a first visit.
        DebugLog::Log("DEBUG - Stored height map of level '" + Engine::EscapeControlCharacters(LevelName) + "' has " +
                          std::to_string(HeightMap.size()) + " heights, the scene has " + std::to_string(count) +
                          " tiles; heights are taken from the scene",
                      true);
        _isSessionFromLoad = false;
    }
    // The heights start flat, and `ChangeGridPointHeight` fills them in tile by tile.
    if (!_isSessionFromLoad) HeightMap.assign(count, 0.0f);

    std::vector<Pathfinding::AStarNode> nodes;
    nodes.reserve(count);
    for (int y = 0; y < levelHeight; ++y)
        for (int x = 0; x < levelWidth; ++x) {
            // Tiles are numbered row by row: at width 10, x 3 and y 2 give id 23. The loops add
            // nodes in the same order, so a node's position in the vector equals its id.
            const int id = x + y * levelWidth;
            nodes.emplace_back(id, x, y, HeightMap[static_cast<std::size_t>(id)], true, 1);
        }
    _grid = std::make_unique<Pathfinding::AStarGrid>(levelWidth, levelHeight, std::move(nodes));
}

// The caller must go on with the returned record, not the one it passed in. True means its own
// record came back; false means the UID was already known and the earlier record, with its saved
// state, takes over. A blank UID gives the record back unlisted, so it will not be saved.
std::pair<std::shared_ptr<ContentBase>, bool> LevelModel::RegisterContent(std::shared_ptr<ContentBase> content) {
    if (!content) throw std::invalid_argument("LevelModel::RegisterContent: no record");
    _changed = true;
    // From here on the caller can alter a record without telling the model, so `SaveStamp` has to
    // assume changes while this flag is set.
    _recordsHandedOut = true;
    if (IsBlank(content->UID)) {
        DebugLog::Log("DEBUG - Wrong UID on LevelComponent !!! UID: " + content->UID.value_or(""));
        return {content, true};
    }
    if (auto cached = CachedContents.find(*content->UID); cached != CachedContents.end()) return {cached->second, false};

    bool listed = false;
    const ContentBase& record = *content;
    // The comparison uses the record's exact dynamic type. A class derived from a listed type
    // matches nothing, and an exact match is what makes the static cast valid.
    const std::type_info& kind = typeid(record);
#define STRATA_LIST_RECORD(list, type)                                \
    if (!listed && kind == typeid(type)) {                            \
        list.push_back(std::static_pointer_cast<type>(content));      \
        listed = true;                                                \
    }
    STRATA_LEVEL_CONTENT_LISTS(STRATA_LIST_RECORD)
#undef STRATA_LIST_RECORD
    if (!listed) {
        // Saving could not write it back, so it is not kept.
        DebugLog::Log("DEBUG - LevelComponent record of unknown kind not registered, UID: " + *content->UID, true);
        return {content, true};
    }
    // Together with the list this makes two owners, the number `RecordsHeldOutside` relies on.
    CachedContents.emplace(*content->UID, content);
    return {content, true};
}

// One direction only: a way back needs a second call with the ids swapped.
void LevelModel::RegisterTeleportConnection(int fromTileId, int toTileId) {
    if (!_grid) return;
    _grid->RegisterTeleportsConnections({{fromTileId, toTileId}});
}

// Both directions are registered at once, so a ladder can be climbed up and down.
void LevelModel::RegisterLadder(int fromTileId, int toTileId) {
    if (!_grid) return;
    _grid->RegisterLaddersConnections({{fromTileId, toTileId}, {toTileId, fromTileId}});
}

// An id outside the map is logged and ignored. On a first visit the map is empty until `Init`, so
// every id is refused before it.
void LevelModel::ChangeGridPointHeight(int tileId, float height, const std::string& DebugObjectName) {
    if (tileId < 0 || static_cast<std::size_t>(tileId) >= HeightMap.size()) {
        DebugLog::Log("Your LevelComponent '" + DebugObjectName + "' has invalid TileId: " + std::to_string(tileId) +
                      "! Is out of playable area?!");
        return;
    }
    // The height is kept twice: this map is what gets saved, the grid node is what path searches
    // read. Updating just one would make them disagree until the next load.
    HeightMap[static_cast<std::size_t>(tileId)] = height;
    _changed = true;
    if (_grid) _grid->ChangeHeightNodeById(tileId, height);
}

// Keeps one entry per material: adding 5 and then 3 of the same id leaves a single entry of 8.
void LevelModel::AddToLootedMaterials(int materialId, int amount) {
    _changed = true;
    for (auto& pair : LootedMaterials)
        if (pair.Id == materialId) {
            pair.Amount += amount;
            return;
        }
    LootedMaterials.emplace_back(materialId, amount);
}

double LevelModel::GetLootMaterialAmount(int materialId) const {
    for (const auto& pair : LootedMaterials)
        if (pair.Id == materialId) return static_cast<double>(pair.Amount);
    return 0.0;
}

// An id outside the map answers 0, which cannot be told apart from a tile at height 0.
float LevelModel::GetHeightByTileId(int tileId) const {
    if (tileId < 0 || static_cast<std::size_t>(tileId) >= HeightMap.size()) return 0.0f;
    return HeightMap[static_cast<std::size_t>(tileId)];
}

const Pathfinding::IAStarNodeReadOnly* LevelModel::GetNode(int x, int y) const {
    return _grid ? _grid->GetNode(x, y) : nullptr;
}

std::optional<Pathfinding::ReadOnlyPath> LevelModel::FindPath(int startX, int startY, int targetX, int targetY,
                                                              float maximumHeight, bool canGoNearBy) {
    if (!_grid) return Pathfinding::ReadOnlyPath{};
    Pathfinding::AStarNode* target = _grid->GetNode(targetX, targetY);
    if (target == nullptr) {
        DebugLog::Log("DEBUG - Cant go there (invalid target)");
        return std::nullopt;
    }
    // Must come before the `IsWalkable` test below and before the search, since both would
    // otherwise use stale flags.
    if (_hub != nullptr) _hub->UpdateWalkableData();
    // `canGoNearBy` only lifts this test; it is not passed on, so a blocked target still goes to
    // the search.
    if (!canGoNearBy && !target->IsWalkable) return std::nullopt;
    Pathfinding::AStarNode* start = _grid->GetNode(startX, startY);
    if (start == nullptr) {
        DebugLog::Log("DEBUG - Cant go there (invalid start)");
        return std::nullopt;
    }
    auto path = Pathfinding::AStar::FindPath(*start, *target, *_grid, maximumHeight);
    if (!path) {
        DebugLog::Log("DEBUG - Cant go there (barrier in way)");
        return std::nullopt;
    }
    DEBUG_PrintGrid(*_grid, *path);
    // A vector of mutable node pointers does not convert to one of read-only pointers, so the path
    // is copied element by element.
    return Pathfinding::ReadOnlyPath(path->begin(), path->end());
}

// Runs after each successful search and visits the whole grid, so its cost grows with the level's
// size, not the path's length.
void LevelModel::DEBUG_PrintGrid(const Pathfinding::AStarGrid& grid, const Pathfinding::NodePath& way) {
    std::vector<bool> onWay(static_cast<std::size_t>(grid.SizeX) * static_cast<std::size_t>(grid.SizeY), false);
    // Nodes outside the grid are skipped, which keeps the index within `onWay`.
    for (const auto* node : way)
        if (grid.GetNode(node->X, node->Y) != nullptr)
            onWay[static_cast<std::size_t>(node->X) + static_cast<std::size_t>(node->Y) * static_cast<std::size_t>(grid.SizeX)] = true;
    std::string picture;
    // Rows are written from the highest y down, so y 0 ends up at the bottom of the picture.
    for (int y = grid.SizeY - 1; y >= 0; --y) {
        for (int x = 0; x < grid.SizeX; ++x) {
            const std::size_t i = static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(grid.SizeX);
            if (onWay[i])
                picture += "▒";
            else
                picture += grid.GetNode(x, y)->IsWalkable ? "░" : "█";
        }
        picture += "\n";
    }
    DebugLog::Log(picture);
}

const Pathfinding::AStarNode* LevelModel::DEBUG_FindSpecificNode(const Pathfinding::NodePath& nodes, int x, int y) {
    for (const auto* node : nodes)
        if (node->X == x && node->Y == y) return node;
    return nullptr;
}

// The session shares the record objects with the model, so later changes to a record show in it.
// Use `CopyForSave` for a snapshot that stays fixed.
std::shared_ptr<LevelSession> LevelModel::Export() const {
    auto session = std::make_shared<LevelSession>();
    session->LevelName = LevelName;
    session->LevelWidth = LevelWidth;
    session->LevelHeight = LevelHeight;
    session->HeightMap = HeightMap;
    session->LootedMaterials = LootedMaterials;
#define STRATA_EXPORT_LIST(list, type) session->list = list;
    STRATA_LEVEL_CONTENT_LISTS(STRATA_EXPORT_LIST)
#undef STRATA_EXPORT_LIST
    return session;
}

// A third owner may be a scene object or a session from `Export`. The use count is exact only
// while no other thread copies or drops these pointers.
bool LevelModel::RecordsHeldOutside() const {
    // The model holds each listed record twice (its list and `CachedContents`).
    bool held = false;
#define STRATA_HELD_LIST(list, type) \
    for (const auto& record : list)  \
        held = held || record.use_count() > 2;
    STRATA_LEVEL_CONTENT_LISTS(STRATA_HELD_LIST)
#undef STRATA_HELD_LIST
    return held;
}

// One counter serves all levels, and being atomic it gives concurrent callers different numbers.
// The first stamp is 1, leaving 0 to mean that no stamp exists yet.
std::uint64_t LevelModel::NewSaveStamp() {
    static std::atomic<std::uint64_t> lastStamp{0};
    return ++lastStamp;
}

// Reading the stamp also consumes the change flag. While the level is current, has a hub or has
// records handed out, each call gives a new number. Say the last such call gave 7: the next one
// after leaving gives 8, catching late changes, and further calls repeat 8 until something
// changes.
std::uint64_t LevelModel::SaveStamp(bool isCurrent) {
    // The handed-out flag drops only once nobody outside holds a record, as a remaining holder
    // could still alter it.
    if (_recordsHandedOut && !isCurrent && _hub == nullptr && !RecordsHeldOutside()) _recordsHandedOut = false;
    const bool live = isCurrent || _hub != nullptr || _recordsHandedOut;
    if (_changed || live || _saveStamp == 0) _saveStamp = NewSaveStamp();
    _changed = live;
    return _saveStamp;
}

// Unlike `Export`, this clones each record, so the result stays as it is while play continues. A
// field added to the session has to be copied in both methods.
std::shared_ptr<const LevelSession> LevelModel::CopyForSave() const {
    auto session = std::make_shared<LevelSession>();
    session->LevelName = LevelName;
    session->LevelWidth = LevelWidth;
    session->LevelHeight = LevelHeight;
    session->HeightMap = HeightMap;
    session->LootedMaterials = LootedMaterials;
#define STRATA_COPY_LIST(list, type)                                                 \
    session->list.reserve(list.size());                                              \
    for (const auto& record : list)                                                  \
        session->list.push_back(record ? std::make_shared<type>(*record) : nullptr);
    STRATA_LEVEL_CONTENT_LISTS(STRATA_COPY_LIST)
#undef STRATA_COPY_LIST
    return session;
}

}  // namespace Model::Levels
