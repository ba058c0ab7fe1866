#pragma once
// The level designers' tools over a scene file: the grid of grid points, UID repair, counts of
// tiles and energy, and the terrain map picture of the blocked tiles. They edit the document
// only; the caller saves it.
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "level/tools/LevelSceneFile.h"
#include "level/tools/UidRepair.h"

namespace Game::Level::Tools {

// Type names of the scene format the tools look for.
struct LevelTypeNames {
    static inline const std::string LevelHelper = "Game.Level.LevelHelper";
    static inline const std::string Tile = "Game.Level.Components.LevelTileBehaviour";
    static inline const std::string TileBlocker = "Game.Level.Components.LevelTileBlockerBehaviour";
    static inline const std::string LaserFilter = "Game.Level.Components.LevelLaserBeamFilterBehaviour";
    static inline const std::string LaserMirror = "Game.Level.Components.LevelLaserMirrorBehaviour";
    static inline const std::string LaserSenzor = "Game.Level.Components.LevelLaserBeamSenzorBehaviour";
    static inline const std::string LaserSource = "Game.Level.Components.LevelLaserSourceBehaviour";
    static inline const std::string TriggerLever = "Game.Level.Components.LevelTriggerLeverBehaviour";
};

using TypePredicate = std::function<bool(const std::string& type)>;

// Indexes of the objects whose parent is `parentId`, in file order.
std::vector<std::size_t> ChildrenOf(const LevelSceneFile& scene, std::int64_t parentId);
// Adds the ids of the object and all its descendants to `out`.
void CollectSubtree(const LevelSceneFile& scene, std::int64_t id, std::set<std::int64_t>& out);
// Drops the objects of these ids; returns how many there were.
int RemoveObjects(LevelSceneFile& scene, const std::set<std::int64_t>& ids);

// The active level components in file order.
std::vector<LevelSceneFile::ComponentRef> ActiveLevelComponents(const LevelSceneFile& scene,
                                                                const TypePredicate& isLevelComponent);

struct UidRepairResult {
    std::vector<UidFix> Fixes;
    std::string Log;
};
UidRepairResult SetMissingOrDuplicateComponentIds(LevelSceneFile& scene, const TypePredicate& isLevelComponent,
                                                  const std::function<std::string()>& newUid);
// Blanks every active level component's UID; returns how many were not blank already.
int ResetAllLevelComponentIds(LevelSceneFile& scene, const TypePredicate& isLevelComponent);

int HowMuchTileInScene(const LevelSceneFile& scene);
// The sum of the active tiles' energy, each read by `energyOf` from its fields.
double HowMuchEnergyInScene(const LevelSceneFile& scene, const std::function<double(const Json& fields)>& energyOf);

struct LevelSize {
    int Width = 0;
    int Height = 0;
    std::size_t HelperObject = 0;
};
// From the level helper's "LevelWidth" and "LevelHeight"; throws without a helper.
LevelSize FindLevelSize(const LevelSceneFile& scene);

// A number for a scene file: whole values as integers, so an edit keeps the file's own form.
Json Coordinate(float value);

// Appends a copy of a template's objects (fresh ids, references inside the copy pointing into
// it) under `parentId`, its root placed at `worldPosition` and, when given, turned to
// `worldYaw`; returns the root's id. `copied` collects the new objects' indexes.
std::int64_t AppendTemplateCopy(LevelSceneFile& scene, const Json& objectTemplate, std::int64_t parentId,
                                const Engine::Vector3& worldPosition, std::optional<float> worldYaw,
                                std::vector<std::size_t>* copied = nullptr);

struct CreateGridResult {
    int Added = 0;
    int Removed = 0;
};
// Fills the helper's "Grid" child (made when missing) with a copy of the grid-point template
// for every cell no child covers, then removes the children past the level's edge.
CreateGridResult CreateGrid(LevelSceneFile& scene, const Json& gridPointTemplate);

// Sets each grid point's height to the highest surface under it, cast straight down from the
// level helper's MAXIMUM_HEIGHT to its negative: a box or sphere collider on an active object
// without a level component, or a scenery mesh (one on no level component's object or
// subtree), in `scene` or the scenery scenes given. Meshes count because pieces of scenery
// often have no collider, and a point under one would drop through to the ground below.
// A point with no hit stays, with a warning; so is a point that moves off the height of a
// level piece standing on its cell (a sign of scenery missing from the scenes given).
struct AlignResult {
    int Moved = 0;
    std::vector<std::string> Warnings;
};
AlignResult AlignGridPointsToColliders(LevelSceneFile& scene, const std::vector<const LevelSceneFile*>& scenery,
                                       const TypePredicate& isLevelComponent);

struct TerrainMap {
    int Width = 0;   // cells
    int Height = 0;
    std::vector<bool> Blocked;  // by cell index x + y * Width
    std::string Text;           // rows from the top, "█" blocked, "░" free
    int PictureWidth = 0;       // dots, 5 per cell
    int PictureHeight = 0;
    std::vector<std::uint8_t> Rgb;  // rows from the top
};
// The positions of the objects that block a tile for the terrain painter.
std::vector<Engine::Vector3> TerrainBlockingPositions(const LevelSceneFile& scene,
                                                      const TypePredicate& isLevelComponent);
TerrainMap BuildTerrainMap(int width, int height, const std::vector<Engine::Vector3>& blocking);

}  // namespace Game::Level::Tools
