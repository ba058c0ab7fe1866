#pragma once
// The state of one visited level: size, tile heights, the records of its placed objects
// (shared with the objects and with every export), counters, loot and the search grid.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "gamestate/models/levels/ILevelDefinitions.h"
#include "gamestate/models/levels/ILevelPathHub.h"
#include "gamestate/models/levels/IReadOnlyLevelModel.h"
#include "gamestate/records/LevelsSession.h"

// The content lists of a level, in save order: list name and record class.
#define STRATA_LEVEL_CONTENT_LISTS(X)                \
    X(ContentDecorations, ContentDecoration)         \
    X(ContentDecorationWaters, ContentDecorationWater) \
    X(ContentDoors, ContentDoor)                     \
    X(ContentSupporters, ContentTriggerArea)         \
    X(ContentConditions, ContentCondition)           \
    X(ContentDraggables, ContentDraggable)           \
    X(ContentEntrances, ContentEntrance)             \
    X(ContentFluids, ContentFluid)                   \
    X(ContentFluidValves, ContentFluidValve)         \
    X(ContentLadders, ContentLadder)                 \
    X(ContentLaserFilters, ContentLaserFilter)       \
    X(ContentLaserMirrors, ContentLaserMirror)       \
    X(ContentLaserSenzors, ContentLaserSenzor)       \
    X(ContentLaserSources, ContentLaserSource)       \
    X(ContentNPCs, ContentNPC)                       \
    X(ContentPickups, ContentPickup)                 \
    X(ContentPlayers, ContentPlayer)                 \
    X(ContentRooms, ContentRoom)                     \
    X(ContentSocketPuzzles, ContentSocketPuzzle)     \
    X(ContentTeleports, ContentTeleport)             \
    X(ContentSigns, ContentSign)                     \
    X(ContentTiles, ContentTile)                     \
    X(ContentTileBlockers, ContentTileBlocker)       \
    X(ContentTriggerFloors, ContentTriggerFloor)     \
    X(ContentTriggerLevers, ContentTriggerLever)

namespace Model::Levels {

class LevelModel : public IReadOnlyLevelModel {
public:
    using LootPair = decltype(LevelSession::LootedMaterials)::value_type;

    // `definitions` must outlive the model.
    LevelModel(const LevelSession& levelSession, const ILevelDefinitions& definitions);

    // ---- IReadOnlyLevelModel
    std::optional<Pathfinding::ReadOnlyPath> FindPath(int startX, int startY, int targetX, int targetY,
                                                      float maximumHeight, bool canGoNearBy) override;
    const Pathfinding::IAStarNodeReadOnly* GetNode(int x, int y) const override;
    Pathfinding::AStarGrid* GetAStarGrid() override { return _grid.get(); }
    float GetHeightByTileId(int tileId) const override;
    int GetLevelWidth() const override { return LevelWidth; }
    int GetLevelHeight() const override { return LevelHeight; }
    const std::string& GetLevelName() const override { return LevelName; }
    int GetChestsDigCount() const override { return ChestsDigCount; }
    int GetTilesDigCount() const override { return TilesDigCount; }
    int GetTilesPermanentDigCount() const override { return TilesPermanentDigCount; }
    bool GetIsSessionFromLoad() const override { return _isSessionFromLoad; }
    double GetLootMaterialAmount(int materialId) const override;

    // Each load of the level scene, before any placed object starts: a fresh grid.
    void Init(int levelWidth, int levelHeight);
    // The record the object must go on with, and whether it is the object's own fresh one.
    std::pair<std::shared_ptr<ContentBase>, bool> RegisterContent(std::shared_ptr<ContentBase> content);
    void RegisterTeleportConnection(int fromTileId, int toTileId);
    // Both directions.
    void RegisterLadder(int fromTileId, int toTileId);
    void ChangeGridPointHeight(int tileId, float height, const std::string& DebugObjectName);
    void AddToLootedMaterials(int materialId, int amount);
    std::shared_ptr<LevelSession> Export() const;

    // ---- saving only what changed
    // Names the level's state as of now for the save: a new name whenever the level may have
    // changed since the last call. It may while it is `isCurrent`, has a scene hub, or scene
    // objects still hold its records, and once more after that (what they did last is saved).
    std::uint64_t SaveStamp(bool isCurrent);
    // A stamp no level has had yet.
    static std::uint64_t NewSaveStamp();
    // The export with copies of the records, for a save to write out on its own thread.
    std::shared_ptr<const LevelSession> CopyForSave() const;

    // The hub of the loaded level scene sets itself here while it lives (nullptr after).
    void SetLevelHub(ILevelPathHub* hub) {
        _hub = hub;
        _changed = true;
    }
    // Set by the hub once the scene has run its first frame: the heights are now real.
    void SetIsSessionFromLoad(bool value) { _isSessionFromLoad = value; }

    static void DEBUG_PrintGrid(const Pathfinding::AStarGrid& grid, const Pathfinding::NodePath& way);
    static const Pathfinding::AStarNode* DEBUG_FindSpecificNode(const Pathfinding::NodePath& nodes, int x, int y);

    std::string LevelName;
    int LevelWidth = 0;
    int LevelHeight = 0;
    std::vector<float> HeightMap;
#define STRATA_DECLARE_LIST(list, type) std::vector<std::shared_ptr<type>> list;
    STRATA_LEVEL_CONTENT_LISTS(STRATA_DECLARE_LIST)
#undef STRATA_DECLARE_LIST
    std::vector<LootPair> LootedMaterials;
    // Looked up by UID only: a hash map, as a level holds thousands of records.
    std::unordered_map<std::string, std::shared_ptr<ContentBase>> CachedContents;
    int TilesDigCount = 0;
    int TilesPermanentDigCount = 0;
    int ChestsDigCount = 0;

private:
    void CountDugTiles();
    bool RecordsHeldOutside() const;

    const ILevelDefinitions* _definitions;
    std::unique_ptr<Pathfinding::AStarGrid> _grid;
    bool _isSessionFromLoad = false;
    ILevelPathHub* _hub = nullptr;
    std::uint64_t _saveStamp = 0;
    bool _changed = true;
    // Records were handed to scene objects, which change them without telling the model.
    bool _recordsHandedOut = false;
};

}  // namespace Model::Levels
