/*
 * Reads and edits a level scene held in memory as a JSON array of objects linked by parent ids.
 * The queries pick out active components by type, and the edits rewrite fields, append template
 * copies or rebuild the array. Positions in the array are short-lived handles while ids stay
 * stable, so removals collect ids first and run last. Grid creation and grid alignment both start
 * from the level size helper and its "Grid" child. Alignment casts rays down through scenery, and
 * the terrain map turns blocking positions into cells, text and a picture.
 */
#include "level/tools/LevelDesignTools.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>

#include "engine/Numbers.h"
#include "engine/render/Mesh.h"
#include "frame/Constants.h"
#include "frame/Utils/TilePos.h"
#include "level/core/LevelHelper.h"

namespace Game::Level::Tools {

namespace {

// Reads a boolean from the nested "Content" object. A missing or non-object "Content", a missing
// flag and a flag that is not a boolean all give the fallback, so callers choose the meaning of
// silence.
bool ContentFlag(const Json& fields, const char* flag, bool fallback) {
    if (!fields.contains("Content") || !fields["Content"].is_object()) return fallback;
    const Json& content = fields["Content"];
    return content.contains(flag) && content[flag].is_boolean() ? content[flag].get<bool>() : fallback;
}

// Walks the whole JSON value in place and rewrites integer "ref" entries through the id map, at
// whatever depth they sit.
void RemapRefs(Json& value, const std::map<std::int64_t, std::int64_t>& ids) {
    if (value.is_object()) {
        if (value.contains("ref") && value["ref"].is_number_integer()) {
            auto it = ids.find(value["ref"].get<std::int64_t>());
            // An id that is not in the map stays as it is, so a reference to something outside the
            // copied set keeps its target.
            if (it != ids.end()) value["ref"] = it->second;
        }
        for (auto& [key, item] : value.items()) RemapRefs(item, ids);
    } else if (value.is_array()) {
        for (auto& item : value) RemapRefs(item, ids);
    }
}

}  // namespace

// Scans the whole object array and finds direct children only. The result holds array positions,
// which stop being valid once objects are removed; an object with a missing or null parent matches
// no id.
std::vector<std::size_t> ChildrenOf(const LevelSceneFile& scene, std::int64_t parentId) {
    std::vector<std::size_t> children;
    const Json& objects = scene.Objects();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const Json& o = objects[i];
        if (o.contains("parent") && o["parent"].is_number_integer() && o["parent"].get<std::int64_t>() == parentId)
            children.push_back(i);
    }
    return children;
}

void CollectSubtree(const LevelSceneFile& scene, std::int64_t id, std::set<std::int64_t>& out) {
    // An id already in the set ends the recursion, so a loop in the parent links cannot run
    // forever. It also means that a subtree whose top id was put in beforehand is not walked.
    if (!out.insert(id).second) return;
    for (std::size_t child : ChildrenOf(scene, id)) CollectSubtree(scene, scene.Objects()[child]["id"].get<std::int64_t>(), out);
}

// Builds a new array from the survivors, which keep their relative order but shift to lower
// positions. Descendants are not followed here: pass a set made by CollectSubtree, or children
// remain that name a missing parent.
int RemoveObjects(LevelSceneFile& scene, const std::set<std::int64_t>& ids) {
    if (ids.empty()) return 0;
    Json kept = Json::array();
    int removed = 0;
    for (Json& o : scene.Objects()) {
        if (ids.count(o["id"].get<std::int64_t>()))
            ++removed;
        else
            kept.push_back(std::move(o));
    }
    scene.Objects() = std::move(kept);
    return removed;
}

std::vector<LevelSceneFile::ComponentRef> ActiveLevelComponents(const LevelSceneFile& scene,
                                                                const TypePredicate& isLevelComponent) {
    return scene.ActiveComponents(isLevelComponent);
}

// Works in two steps: gather the current UIDs, then write back the fixes that FindUidFixes
// returns. Components that need no fix are left untouched.
UidRepairResult SetMissingOrDuplicateComponentIds(LevelSceneFile& scene, const TypePredicate& isLevelComponent,
                                                  const std::function<std::string()>& newUid) {
    const auto components = ActiveLevelComponents(scene, isLevelComponent);
    // One entry per component, with nullopt for a missing or non-string UID. The two lists must
    // stay parallel, because a fix's Index is used to look up the component.
    std::vector<std::optional<std::string>> uids;
    for (const auto& ref : components) {
        const Json& fields = std::as_const(scene).Fields(ref);
        if (fields.contains("UID") && fields["UID"].is_string())
            uids.emplace_back(fields["UID"].get<std::string>());
        else
            uids.emplace_back(std::nullopt);
    }
    UidRepairResult result;
    result.Fixes = FindUidFixes(uids, newUid);
    // Filled in the order of the fixes, so each name lines up with its fix when the log is
    // written.
    std::vector<std::string> names;
    for (const UidFix& fix : result.Fixes) {
        const auto& ref = components[fix.Index];
        scene.Fields(ref)["UID"] = fix.NewUid;
        names.push_back(scene.ObjectName(ref.Object));
    }
    result.Log = UidRepairLog(scene.SceneName(), result.Fixes, names);
    return result;
}

int ResetAllLevelComponentIds(LevelSceneFile& scene, const TypePredicate& isLevelComponent) {
    const auto components = ActiveLevelComponents(scene, isLevelComponent);
    int changed = 0;
    for (const auto& ref : components) {
        const Json& fields = std::as_const(scene).Fields(ref);
        // A component with no UID field at all does not pass this test: it gets a blank one and
        // counts as changed.
        if (fields.contains("UID") && fields["UID"] == "") continue;
        scene.Fields(ref)["UID"] = "";
        ++changed;
    }
    return changed;
}

// Counts the active tile components themselves, so no object is inspected further and an empty
// scene gives 0.
int HowMuchTileInScene(const LevelSceneFile& scene) {
    return static_cast<int>(
        scene.ActiveComponents([](const std::string& type) { return type == LevelTypeNames::Tile; }).size());
}

double HowMuchEnergyInScene(const LevelSceneFile& scene, const std::function<double(const Json& fields)>& energyOf) {
    double sum = 0.0;
    for (const auto& ref : scene.ActiveComponents([](const std::string& type) { return type == LevelTypeNames::Tile; }))
        sum += energyOf(scene.Fields(ref));
    return sum;
}

// Takes the first active helper when there are several. The index in HelperObject is valid until
// objects are removed from the scene.
LevelSize FindLevelSize(const LevelSceneFile& scene) {
    const auto helpers =
        scene.ActiveComponents([](const std::string& type) { return type == LevelTypeNames::LevelHelper; });
    if (helpers.empty()) throw std::runtime_error(scene.FileLabel() + ": no active " + LevelTypeNames::LevelHelper);
    const Json& fields = scene.Fields(helpers.front());
    LevelSize size;
    // Width and Height start at 0, and a missing or non-integer field leaves them there, so the
    // range check below also catches incomplete helpers.
    size.HelperObject = helpers.front().Object;
    if (fields.contains("LevelWidth") && fields["LevelWidth"].is_number_integer())
        size.Width = fields["LevelWidth"].get<int>();
    if (fields.contains("LevelHeight") && fields["LevelHeight"].is_number_integer())
        size.Height = fields["LevelHeight"].get<int>();
    // The upper limit keeps the cell count at 4096 x 4096 = 16,777,216 at most, which callers rely
    // on when they size arrays by it.
    if (size.Width <= 0 || size.Height <= 0 || size.Width > 4096 || size.Height > 4096)
        throw std::runtime_error(scene.FileLabel() + ": " + scene.ObjectLabel(size.HelperObject) + ", component " +
                                 LevelTypeNames::LevelHelper + ", fields 'LevelWidth' and 'LevelHeight': " +
                                 std::to_string(size.Width) + " x " + std::to_string(size.Height) +
                                 " is not a level size (1 to 4096 each)");
    return size;
}

// A coordinate as the scene files write it: whole numbers without a fraction.
Json Coordinate(float value) {
    // Matrix arithmetic leaves small errors, so a value within 0.00001 of a whole number is
    // written as that number: 2.999999 becomes 3, while 2.5 stays a fraction. A tiny negative such
    // as -0.000002 becomes a plain 0. Values that round to a million or more stay floating point.
    const float whole = std::nearbyint(value);
    if (std::fabs(value - whole) < 1e-5f && std::fabs(whole) < 1e6f) return static_cast<std::int64_t>(whole);
    return value;
}

// Runs in two passes over the template: the first assigns new ids, the second copies and rewires
// the objects. A reference to an object that comes later in the template can thus be resolved
// already.
std::int64_t AppendTemplateCopy(LevelSceneFile& scene, const Json& objectTemplate, std::int64_t parentId,
                                const Engine::Vector3& worldPosition, std::optional<float> worldYaw,
                                std::vector<std::size_t>* copied) {
    if (!objectTemplate.is_object() || !objectTemplate.contains("objects") || !objectTemplate["objects"].is_array() ||
        objectTemplate["objects"].empty())
        throw std::runtime_error("a template to copy has no objects");
    // This position stays valid through the loop below, because copies are only appended after it.
    const auto parent = scene.FindObject(parentId);
    if (!parent) throw std::runtime_error(scene.FileLabel() + ": no object " + std::to_string(parentId) + " to copy into");
    // Scene files store positions relative to the parent, so the world position is taken through
    // the parent's inverse matrix. With an unrotated, unscaled parent at (10, 0, 5), world (12, 0,
    // 5) becomes local (2, 0, 0).
    const Engine::Vector3 local = scene.WorldMatrix(*parent).Inverse().MultiplyPoint(worldPosition);
    const Json& templateObjects = objectTemplate["objects"];
    std::map<std::int64_t, std::int64_t> ids;
    std::int64_t next = scene.NextFreeId();
    // Ids are handed out in template order: template ids 1, 2 and 3 become 40, 41 and 42 when 40
    // is the next free id. An object without an id throws here, before anything has been appended.
    for (const Json& o : templateObjects) ids[o.at("id").get<std::int64_t>()] = next++;
    std::optional<std::int64_t> rootId;
    for (const Json& source : templateObjects) {
        Json o = source;
        o["id"] = ids[source["id"].get<std::int64_t>()];
        // A missing parent and a null parent both mark a root. The first root found gets the
        // requested placement.
        const bool isRoot = !source.contains("parent") || source["parent"].is_null();
        if (isRoot && !rootId) {
            rootId = o["id"].get<std::int64_t>();
            o["parent"] = parentId;
            // Only the position is replaced; the rest of the template's transform, such as its own
            // rotation when no yaw is given, is kept.
            o["transform"]["position"] = Json::array({Coordinate(local.x), Coordinate(local.y), Coordinate(local.z)});
            if (worldYaw) {
                // The parent's rotation is undone first, so the copy ends up at the wanted yaw in
                // the world. Under a parent already turned by 90 degrees, a world yaw of 90 gives
                // a local yaw of 0.
                const Engine::Vector3 e = (Engine::Quaternion::Inverse(scene.WorldRotation(*parent)) *
                                           Engine::Quaternion::Euler(0.0f, *worldYaw, 0.0f))
                                              .EulerAngles();
                o["transform"]["rotation"] = Json::array({Coordinate(e.x), Coordinate(e.y), Coordinate(e.z)});
            }
        } else if (isRoot) {
            o["parent"] = *rootId;  // a template of several roots keeps them together under the first
        } else {
            o["parent"] = ids[source["parent"].get<std::int64_t>()];
        }
        // Parent links were translated above, so only the references stored in components are left
        // to remap.
        if (o.contains("components")) RemapRefs(o["components"], ids);
        scene.Objects().push_back(std::move(o));
        if (copied) copied->push_back(scene.Objects().size() - 1);
    }
    return *rootId;
}

// Goes in a fixed order: find or make the "Grid" object, mark the cells its children cover, fill
// the gaps, then delete what lies past the edge.
CreateGridResult CreateGrid(LevelSceneFile& scene, const Json& gridPointTemplate) {
    // Checked before the scene is touched, so an unusable template leaves it unchanged. The same
    // holds for a level size that FindLevelSize rejects.
    if (!gridPointTemplate.is_object() || !gridPointTemplate.contains("objects") ||
        !gridPointTemplate["objects"].is_array() || gridPointTemplate["objects"].empty())
        throw std::runtime_error("Resources/" + Constants::PREFAB_GRID_POINT + ".json: no objects");
    const LevelSize size = FindLevelSize(scene);
    const std::int64_t helperId = scene.Objects()[size.HelperObject]["id"].get<std::int64_t>();

    std::optional<std::int64_t> gridId;
    // The first child with this name is used; its id is kept rather than its position.
    for (std::size_t child : ChildrenOf(scene, helperId))
        if (scene.ObjectName(child) == "Grid") {
            gridId = scene.Objects()[child]["id"].get<std::int64_t>();
            break;
        }
    if (!gridId) {
        gridId = scene.NextFreeId();
        // The new object has no transform entry. Its children are still placed correctly, because
        // AppendTemplateCopy converts from world space through the parent's matrix.
        scene.Objects().push_back({{"id", *gridId}, {"name", "Grid"}, {"parent", helperId}});
    }

    CreateGridResult result;
    // One flag per cell, row after row: cell (3, 2) of a level 10 wide has index 3 + 2 * 10 = 23.
    std::vector<bool> covered(static_cast<std::size_t>(size.Width) * static_cast<std::size_t>(size.Height), false);
    for (std::size_t child : ChildrenOf(scene, *gridId)) {
        const Engine::Vector3 p = scene.WorldPosition(child);
        // Rounding down assigns a point to the cell whose lower corner it lies past, so a point at
        // (3.4, 2.9) covers cell (3, 2).
        const long x = static_cast<long>(std::floor(p.x)), z = static_cast<long>(std::floor(p.z));
        const long index = x + z * size.Width;
        if (index >= 0 && index < static_cast<long>(covered.size())) covered[static_cast<std::size_t>(index)] = true;
    }

    for (int z = 0; z < size.Height; ++z) {
        for (int x = 0; x < size.Width; ++x) {
            const std::size_t cell = static_cast<std::size_t>(x) + static_cast<std::size_t>(z) * size.Width;
            if (covered[cell]) continue;
            // New points start at height 0 and keep the template's rotation. Their heights are set
            // separately by AlignGridPointsToColliders.
            AppendTemplateCopy(scene, gridPointTemplate, *gridId, {static_cast<float>(x), 0.0f, static_cast<float>(z)},
                               std::nullopt);
            covered[cell] = true;
            ++result.Added;
        }
    }

    std::set<std::int64_t> removed;
    // The children are listed again because the fill above may have appended new ones.
    for (std::size_t child : ChildrenOf(scene, *gridId)) {
        const Engine::Vector3 p = scene.WorldPosition(child);
        // Judged by the nearest whole coordinate: in a level 10 wide, a point at x = 9.4 rounds to
        // 9 and stays, while one at 9.6 rounds to 10 and goes.
        if (Utils::RoundToInt(p.x) >= size.Width || Utils::RoundToInt(p.z) >= size.Height) {
            ++result.Removed;
            // The whole subtree goes with the point so that none of its children is left without a
            // parent. Removed counts grid points, not these descendants.
            CollectSubtree(scene, scene.Objects()[child]["id"].get<std::int64_t>(), removed);
        }
    }
    // Deleting waits until the loop is over, since it shifts the array positions the loop is
    // using.
    RemoveObjects(scene, removed);
    return result;
}

namespace {

// Anything but an array of exactly three elements gives the fallback. The elements themselves are
// expected to be numbers.
Engine::Vector3 VectorField(const Json& fields, const char* key, Engine::Vector3 fallback) {
    if (!fields.contains(key) || !fields[key].is_array() || fields[key].size() != 3) return fallback;
    const Json& v = fields[key];
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// Looks only at this object's own component types. The "enabled" flag is not consulted, so a
// disabled level component still marks its object as a level piece.
bool HasLevelComponent(const Json& object, const TypePredicate& isLevelComponent) {
    if (!object.contains("components") || !object["components"].is_array()) return false;
    for (const Json& c : object["components"])
        if (c.contains("type") && c["type"].is_string() && isLevelComponent(c["type"].get<std::string>())) return true;
    return false;
}

// A component counts as enabled unless it says false outright; a missing or non-boolean flag means
// enabled.
bool IsEnabled(const Json& component) {
    return !(component.contains("enabled") && component["enabled"].is_boolean() && !component["enabled"].get<bool>());
}

// A piece's look hangs on child objects of the piece, so for meshes the whole subtree of a
// level component (and the grid points' own markers) is no scenery.
bool UnderLevelComponentOrGrid(const LevelSceneFile& file, std::size_t index, const TypePredicate& isLevelComponent,
                               std::optional<std::int64_t> gridId) {
    std::optional<std::size_t> current = index;
    // Climbs from the object through its parents, starting with the object itself. The guard ends
    // the climb after about as many steps as there are objects, so a loop in the parent links
    // gives false instead of hanging. A parent id that matches no object ends it too.
    for (std::size_t guard = 0; current && guard <= file.Objects().size(); ++guard) {
        const Json& o = file.Objects()[*current];
        if (HasLevelComponent(o, isLevelComponent)) return true;
        if (gridId && o["id"].get<std::int64_t>() == *gridId) return true;
        if (!o.contains("parent") || !o["parent"].is_number_integer()) return false;
        current = file.FindObject(o["parent"].get<std::int64_t>());
    }
    return false;
}

// Distance along a ray straight down from `origin` to the mesh's upper surface, if it lies under it.
std::optional<float> DownwardMeshHit(const Engine::Mesh& mesh, const Engine::Matrix4& world, const Engine::Vector3& origin) {
    std::optional<float> nearest;
    // The bound is written as i + 2 so that a mesh without indices, or an incomplete last triple,
    // is never read past its end.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Engine::Vector3 a = world.MultiplyPoint(mesh.vertices[mesh.indices[i]].position);
        const Engine::Vector3 b = world.MultiplyPoint(mesh.vertices[mesh.indices[i + 1]].position);
        const Engine::Vector3 c = world.MultiplyPoint(mesh.vertices[mesh.indices[i + 2]].position);
        // Barycentric coordinates of the ray's foot in the triangle's footprint on XZ.
        const float det = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
        if (std::fabs(det) < 1e-9f) continue;  // a wall seen edge-on
        // These are the weights of corners a, b and c at the ray's foot. They add up to 1, and the
        // foot lies inside the triangle when none of them is negative.
        const float u = ((b.z - c.z) * (origin.x - c.x) + (c.x - b.x) * (origin.z - c.z)) / det;
        const float v = ((c.z - a.z) * (origin.x - c.x) + (a.x - c.x) * (origin.z - c.z)) / det;
        const float w = 1.0f - u - v;
        // A small tolerance, so that a ray falling exactly on the edge shared by two triangles is
        // not lost to rounding in both.
        constexpr float edge = -1e-4f;
        if (u < edge || v < edge || w < edge) continue;
        // The same weights blend the corner heights. With heights 0, 2 and 4 and weights 0.5, 0.25
        // and 0.25 the surface is at 1.5, so a ray from height 10 has travelled 8.5.
        const float y = u * a.y + v * b.y + w * c.y;
        const float t = origin.y - y;
        // Surfaces at or above the origin are ignored. The triangle's facing plays no part, so
        // undersides count as well, but the nearest surface wins.
        if (t > 0.0f && (!nearest || t < *nearest)) nearest = t;
    }
    return nearest;
}

// Distances along a downward ray from `origin` to the colliders and scenery meshes of one scene.
void CollectDownwardHits(const LevelSceneFile& file, const Engine::Vector3& origin, const TypePredicate& isLevelComponent,
                         std::optional<std::int64_t> gridId, std::vector<float>& hits) {
    // Appends to `hits` without sorting or clearing it, so the caller can gather several scenes
    // into one list.
    const Json& objects = file.Objects();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const Json& o = objects[i];
        if (!o.contains("components") || !o["components"].is_array() || !file.IsActiveInHierarchy(i)) continue;
        // Covers the object itself only and is used for colliders. Meshes take the stricter test
        // further down, which also looks at the ancestors.
        const bool levelObject = HasLevelComponent(o, isLevelComponent);
        const Engine::Matrix4 world = file.WorldMatrix(i);
        for (const Json& c : o["components"]) {
            if (!c.contains("type") || !c["type"].is_string() || !IsEnabled(c)) continue;
            const std::string type = c["type"].get<std::string>();
            // A component without a "fields" object is treated as having empty ones, so the
            // defaults below apply.
            const Json fields = c.contains("fields") && c["fields"].is_object() ? c["fields"] : Json::object();
            const Engine::Vector3 center = VectorField(fields, "center", {0, 0, 0});
            if (type == "Engine.MeshFilter") {
                if (!fields.contains("mesh") || !fields["mesh"].is_string() || fields["mesh"].get<std::string>().empty())
                    continue;
                if (UnderLevelComponentOrGrid(file, i, isLevelComponent, gridId)) continue;
                // A mesh name that yields no mesh simply adds no hit.
                if (const Engine::MeshPtr mesh = Engine::Meshes::Get(fields["mesh"].get<std::string>()))
                    if (auto t = DownwardMeshHit(*mesh, world, origin)) hits.push_back(*t);
                continue;
            }
            if (levelObject) continue;
            if (type == "Engine.BoxCollider") {
                const Engine::Vector3 half = VectorField(fields, "size", {1, 1, 1}) * 0.5f;
                // The ray is moved into the box's local space, where a turned or scaled box is
                // aligned with the axes. The direction is deliberately not normalised, so
                // distances remain in world units. For a unit box at height 0 stretched to twice
                // its height, origin 10 becomes 5 and the direction -0.5, giving (0.5 - 5) / -0.5
                // = 9 and a top at height 1.
                const Engine::Matrix4 toLocal = world.Inverse();
                const Engine::Vector3 o2 = toLocal.MultiplyPoint(origin);
                const Engine::Vector3 d2 = toLocal.MultiplyVector({0.0f, -1.0f, 0.0f});
                // The stretch of the ray that is inside the box, narrowed by one pair of faces per
                // axis. It becomes empty, and the box is missed, as soon as enter passes leave.
                float enter = -1e30f, leave = 1e30f;
                bool miss = false;
                const float os[3] = {o2.x, o2.y, o2.z}, ds[3] = {d2.x, d2.y, d2.z};
                const float lo[3] = {center.x - half.x, center.y - half.y, center.z - half.z};
                const float hi[3] = {center.x + half.x, center.y + half.y, center.z + half.z};
                for (int a = 0; a < 3 && !miss; ++a) {
                    // The ray runs parallel to this pair of faces, so dividing would be
                    // meaningless: it is between them for its whole length or not at all.
                    if (std::fabs(ds[a]) < 1e-9f) {
                        if (os[a] < lo[a] || os[a] > hi[a]) miss = true;
                        continue;
                    }
                    float t1 = (lo[a] - os[a]) / ds[a], t2 = (hi[a] - os[a]) / ds[a];
                    // A negative direction reaches the upper face first, so the two distances are
                    // put in order.
                    if (t1 > t2) std::swap(t1, t2);
                    enter = std::max(enter, t1);
                    leave = std::min(leave, t2);
                    if (enter > leave) miss = true;
                }
                // A ray that starts inside a collider does not hit it.
                if (!miss && enter > 0.0f) hits.push_back(enter);
            } else if (type == "Engine.SphereCollider") {
                const float radius = fields.contains("radius") && fields["radius"].is_number() ? fields["radius"].get<float>() : 0.5f;
                const Engine::Vector3 c0 = world.MultiplyPoint(center);
                // The radius follows the largest of the three axis scales, so an unevenly scaled
                // object still has a round collider.
                float scale = 0.0f;
                for (Engine::Vector3 axis : {Engine::Vector3{1, 0, 0}, Engine::Vector3{0, 1, 0}, Engine::Vector3{0, 0, 1}})
                    scale = std::max(scale, world.MultiplyVector(axis).Magnitude());
                const float r = radius * scale;
                const float dx = origin.x - c0.x, dz = origin.z - c0.z;
                const float h2 = dx * dx + dz * dz;
                // The ray passes beside the sphere. Leaving here also keeps the square root below
                // from getting a negative number.
                if (h2 > r * r) continue;
                // Distance to the upper surface: a sphere of radius 1 centred at height 2,
                // straight below an origin at 10, gives 10 - (2 + 1) = 7. If that surface is above
                // the origin, the result is negative and is dropped.
                const float t = origin.y - (c0.y + std::sqrt(r * r - h2));
                if (t > 0.0f) hits.push_back(t);
            }
        }
    }
}

}  // namespace

AlignResult AlignGridPointsToColliders(LevelSceneFile& scene, const std::vector<const LevelSceneFile*>& scenery,
                                       const TypePredicate& isLevelComponent) {
    const LevelSize size = FindLevelSize(scene);
    const std::int64_t helperId = scene.Objects()[size.HelperObject]["id"].get<std::int64_t>();
    std::optional<std::int64_t> gridId;
    for (std::size_t child : ChildrenOf(scene, helperId))
        if (scene.ObjectName(child) == "Grid") gridId = scene.Objects()[child]["id"].get<std::int64_t>();
    // Unlike CreateGrid, this does not make a missing grid, so the grid has to be created first.
    if (!gridId)
        throw std::runtime_error(scene.FileLabel() + ": no \"Grid\" under the level helper's " +
                                 scene.ObjectLabel(size.HelperObject));
    // A level piece standing on a cell shows the height the designer meant for it.
    std::map<std::pair<int, int>, std::size_t> tiles;
    for (const auto& ref : scene.ActiveComponents(isLevelComponent)) {
        // The predicate that accepts nothing switches off the level component test, leaving only
        // the question whether the object belongs to the grid. Level components inside the grid
        // are therefore not taken for pieces standing on it.
        if (UnderLevelComponentOrGrid(scene, ref.Object, [](const std::string&) { return false; }, gridId)) continue;
        const Engine::Vector3 t = scene.WorldPosition(ref.Object);
        // The first piece in the list keeps the cell; emplace ignores later ones that round to the
        // same coordinates.
        tiles.emplace(std::pair{Utils::RoundToInt(t.x), Utils::RoundToInt(t.z)}, ref.Object);
    }
    AlignResult result;
    for (std::size_t child : ChildrenOf(scene, *gridId)) {
        const Engine::Vector3 p = scene.WorldPosition(child);
        const Engine::Vector3 origin{p.x, static_cast<float>(LevelHelper::MAXIMUM_HEIGHT), p.z};
        std::vector<float> hits;
        CollectDownwardHits(scene, origin, isLevelComponent, gridId, hits);
        // The grid's id has meaning only inside its own scene, where ids are unique to that file,
        // so the other scenes are searched without one.
        for (const LevelSceneFile* other : scenery) CollectDownwardHits(*other, origin, isLevelComponent, std::nullopt, hits);
        // Shortest distance first means highest surface first. If that one is already below the
        // lower limit, the rest are too, and the height stays empty.
        std::sort(hits.begin(), hits.end());
        std::optional<float> height;
        for (float t : hits) {
            if (t > 2.0f * LevelHelper::MAXIMUM_HEIGHT) break;
            const float y = origin.y - t;
            if (y < -LevelHelper::MAXIMUM_HEIGHT) break;
            height = y;
            break;
        }
        if (!height) {
            result.Warnings.push_back(scene.FileLabel() + ": grid point " + scene.ObjectLabel(child) + " at (" +
                                      Engine::Numbers::Format(p.x) + ", " + Engine::Numbers::Format(p.z) +
                                      ") is over no collider or scenery mesh; it stays at height " +
                                      Engine::Numbers::Format(p.y));
            continue;
        }
        // A point already at its height is neither rewritten nor counted, so a second run over an
        // aligned grid changes nothing.
        if (std::fabs(*height - p.y) < 1e-4f) continue;
        if (auto tile = tiles.find({Utils::RoundToInt(p.x), Utils::RoundToInt(p.z)}); tile != tiles.end()) {
            const float tileHeight = scene.WorldPosition(tile->second).y;
            // The warning does not stop the move; it appears only when the piece's height differs
            // from the new one.
            if (std::fabs(tileHeight - *height) >= 1e-4f)
                result.Warnings.push_back(scene.FileLabel() + ": grid point " + scene.ObjectLabel(child) + " goes from " +
                                          Engine::Numbers::Format(p.y) + " to " + Engine::Numbers::Format(*height) +
                                          ", but " + scene.ObjectLabel(tile->second) + " stands on its cell at " +
                                          Engine::Numbers::Format(tileHeight) +
                                          " (is the scenery there missing from the scenes given?)");
        }
        // The new world height, written back as the point's local position; unchanged axes keep their text.
        Json& object = scene.Objects()[child];
        const auto parent = scene.FindObject(object["parent"].get<std::int64_t>());
        const Engine::Matrix4 toParent = parent ? scene.WorldMatrix(*parent).Inverse() : Engine::Matrix4::Identity();
        // All three axes are converted, because under a tilted parent a change of world height can
        // alter more than the local y.
        const Engine::Vector3 local = toParent.MultiplyPoint({p.x, *height, p.z});
        const Json before = object.contains("transform") && object["transform"].contains("position")
                                ? object["transform"]["position"]
                                : Json::array({0, 0, 0});
        Json position = Json::array();
        const float axes[3] = {local.x, local.y, local.z};
        for (int a = 0; a < 3; ++a) {
            // An axis that barely differs keeps its original JSON value: 1.5 stays 1.5 when the
            // computed value is 1.500001. Only a real change goes through Coordinate.
            const bool same = before[a].is_number() && std::fabs(before[a].get<float>() - axes[a]) < 1e-5f;
            position.push_back(same ? before[a] : Coordinate(axes[a]));
        }
        object["transform"]["position"] = std::move(position);
        ++result.Moved;
    }
    return result;
}

std::vector<Engine::Vector3> TerrainBlockingPositions(const LevelSceneFile& scene,
                                                      const TypePredicate& isLevelComponent) {
    std::vector<Engine::Vector3> positions;
    for (const auto& ref : ActiveLevelComponents(scene, isLevelComponent)) {
        const std::string& type = scene.Type(ref);
        const Json& fields = scene.Fields(ref);
        // Each type has its own default. A tile blocker blocks unless "IsBlockerActive" is false,
        // the laser parts block unless "IsDraggable" is true, and a trigger lever blocks without
        // looking at its fields.
        bool blocking = false;
        if (type == LevelTypeNames::TileBlocker)
            blocking = ContentFlag(fields, "IsBlockerActive", true);
        else if (type == LevelTypeNames::LaserFilter || type == LevelTypeNames::LaserMirror ||
                 type == LevelTypeNames::LaserSenzor || type == LevelTypeNames::LaserSource)
            blocking = !ContentFlag(fields, "IsDraggable", false);
        else if (type == LevelTypeNames::TriggerLever)
            blocking = true;
        if (blocking) positions.push_back(scene.WorldPosition(ref.Object));
    }
    return positions;
}

TerrainMap BuildTerrainMap(int width, int height, const std::vector<Engine::Vector3>& blocking) {
    TerrainMap map;
    map.Width = width;
    map.Height = height;
    map.Blocked.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), false);
    for (const Engine::Vector3& p : blocking) {
        const long index = static_cast<long>(Utils::RoundToInt(p.x)) +
                           static_cast<long>(Utils::RoundToInt(p.z * static_cast<float>(width)));
        if (index >= 0 && index < static_cast<long>(map.Blocked.size())) map.Blocked[static_cast<std::size_t>(index)] = true;
    }
    // The last row comes first, so the text reads like a map with z growing upwards.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x)
            map.Text += map.Blocked[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * width] ? "█" : "░";
        map.Text += "\n";
    }

    map.PictureWidth = width * 5;
    map.PictureHeight = height * 5;
    // Rows from the bottom while painting; flipped into PNG order at the end.
    std::vector<std::uint8_t> dots(static_cast<std::size_t>(map.PictureWidth) * map.PictureHeight, 255);
    // Returns a reference, so it serves for reading and painting. It does no range check; callers
    // must stay inside the picture.
    auto dot = [&](int c, int r) -> std::uint8_t& {
        return dots[static_cast<std::size_t>(c) + static_cast<std::size_t>(r) * map.PictureWidth];
    };
    for (int r = 0; r < map.PictureHeight; ++r)
        for (int c = 0; c < map.PictureWidth; ++c) {
            const int a = c % 5, b = r % 5;
            // Five dots per cell, on both sides of the cell borders, join with the neighbours'
            // dots into small crosses centred on the cell corners. At the picture's edge only part
            // of a cross shows.
            if ((a == 0 && (b == 0 || b == 1 || b == 4)) || (b == 0 && (a == 0 || a == 1 || a == 4))) dot(c, r) = 0;
        }
    for (const Engine::Vector3& p : blocking) {
        // A blocked cell becomes a solid square of 5 x 5 dots, painted over the crosses: position
        // (2, 1) fills columns 10 to 14 and rows 5 to 9. Dots outside the picture are skipped.
        const int c0 = Utils::RoundToInt(p.x) * 5, r0 = Utils::RoundToInt(p.z) * 5;
        for (int r = r0; r < r0 + 5; ++r)
            for (int c = c0; c < c0 + 5; ++c)
                if (c >= 0 && r >= 0 && c < map.PictureWidth && r < map.PictureHeight) dot(c, r) = 0;
    }
    map.Rgb.reserve(dots.size() * 3);
    // Rows are emitted from the last to the first, and each grey value is written three times,
    // once per colour channel. A map of 2 x 1 cells gives 10 x 5 dots and 150 bytes.
    for (int r = map.PictureHeight - 1; r >= 0; --r)
        for (int c = 0; c < map.PictureWidth; ++c) map.Rgb.insert(map.Rgb.end(), 3, dot(c, r));
    return map;
}

}  // namespace Game::Level::Tools
