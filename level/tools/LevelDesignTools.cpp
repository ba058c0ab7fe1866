#include "level/tools/LevelDesignTools.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>

#include "frame/Utils/TilePos.h"

namespace Game::Level::Tools {

namespace {

bool ContentFlag(const Json& fields, const char* flag, bool fallback) {
    if (!fields.contains("Content") || !fields["Content"].is_object()) return fallback;
    const Json& content = fields["Content"];
    return content.contains(flag) && content[flag].is_boolean() ? content[flag].get<bool>() : fallback;
}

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

void RemapRefs(Json& value, const std::map<std::int64_t, std::int64_t>& ids) {
    if (value.is_object()) {
        if (value.contains("ref") && value["ref"].is_number_integer()) {
            auto it = ids.find(value["ref"].get<std::int64_t>());
            if (it != ids.end()) value["ref"] = it->second;
        }
        for (auto& [key, item] : value.items()) RemapRefs(item, ids);
    } else if (value.is_array()) {
        for (auto& item : value) RemapRefs(item, ids);
    }
}

void CollectSubtree(const LevelSceneFile& scene, std::int64_t id, std::set<std::int64_t>& out) {
    if (!out.insert(id).second) return;
    for (std::size_t child : ChildrenOf(scene, id)) CollectSubtree(scene, scene.Objects()[child]["id"].get<std::int64_t>(), out);
}

}  // namespace

std::vector<LevelSceneFile::ComponentRef> ActiveLevelComponents(const LevelSceneFile& scene,
                                                                const TypePredicate& isLevelComponent) {
    return scene.ActiveComponents(isLevelComponent);
}

UidRepairResult SetMissingOrDuplicateComponentIds(LevelSceneFile& scene, const TypePredicate& isLevelComponent,
                                                  const std::function<std::string()>& newUid) {
    const auto components = ActiveLevelComponents(scene, isLevelComponent);
    std::vector<std::optional<std::string>> uids;
    for (const auto& ref : components) {
        const Json& fields = scene.Fields(ref);
        if (fields.contains("UID") && fields["UID"].is_string())
            uids.emplace_back(fields["UID"].get<std::string>());
        else
            uids.emplace_back(std::nullopt);
    }
    UidRepairResult result;
    result.Fixes = FindUidFixes(uids, newUid);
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
    for (const auto& ref : components) scene.Fields(ref)["UID"] = "";
    return static_cast<int>(components.size());
}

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

LevelSize FindLevelSize(const LevelSceneFile& scene) {
    const auto helpers =
        scene.ActiveComponents([](const std::string& type) { return type == LevelTypeNames::LevelHelper; });
    if (helpers.empty()) throw std::runtime_error("scene '" + scene.SceneName() + "' has no active level helper");
    const Json& fields = scene.Fields(helpers.front());
    LevelSize size;
    size.HelperObject = helpers.front().Object;
    if (fields.contains("LevelWidth") && fields["LevelWidth"].is_number_integer())
        size.Width = fields["LevelWidth"].get<int>();
    if (fields.contains("LevelHeight") && fields["LevelHeight"].is_number_integer())
        size.Height = fields["LevelHeight"].get<int>();
    if (size.Width <= 0 || size.Height <= 0 || size.Width > 4096 || size.Height > 4096)
        throw std::runtime_error("scene '" + scene.SceneName() + "': the level helper's size " +
                                 std::to_string(size.Width) + " x " + std::to_string(size.Height) +
                                 " is not a level size");
    return size;
}

CreateGridResult CreateGrid(LevelSceneFile& scene, const Json& gridPointTemplate) {
    if (!gridPointTemplate.is_object() || !gridPointTemplate.contains("objects") ||
        !gridPointTemplate["objects"].is_array() || gridPointTemplate["objects"].empty())
        throw std::runtime_error("the grid point template has no objects");
    const LevelSize size = FindLevelSize(scene);
    const std::int64_t helperId = scene.Objects()[size.HelperObject]["id"].get<std::int64_t>();

    std::optional<std::int64_t> gridId;
    for (std::size_t child : ChildrenOf(scene, helperId))
        if (scene.ObjectName(child) == "Grid") {
            gridId = scene.Objects()[child]["id"].get<std::int64_t>();
            break;
        }
    if (!gridId) {
        gridId = scene.NextFreeId();
        scene.Objects().push_back({{"id", *gridId}, {"name", "Grid"}, {"parent", helperId}});
    }
    const std::size_t gridIndex = *scene.FindObject(*gridId);

    CreateGridResult result;
    std::vector<bool> covered(static_cast<std::size_t>(size.Width) * static_cast<std::size_t>(size.Height), false);
    for (std::size_t child : ChildrenOf(scene, *gridId)) {
        const Engine::Vector3 p = scene.WorldPosition(child);
        const long x = static_cast<long>(std::floor(p.x)), z = static_cast<long>(std::floor(p.z));
        const long index = x + z * size.Width;
        if (index >= 0 && index < static_cast<long>(covered.size())) covered[static_cast<std::size_t>(index)] = true;
    }

    const Engine::Matrix4 toGrid = scene.WorldMatrix(gridIndex).Inverse();
    const Json& templateObjects = gridPointTemplate["objects"];
    for (int z = 0; z < size.Height; ++z) {
        for (int x = 0; x < size.Width; ++x) {
            const std::size_t cell = static_cast<std::size_t>(x) + static_cast<std::size_t>(z) * size.Width;
            if (covered[cell]) continue;
            std::map<std::int64_t, std::int64_t> ids;
            std::int64_t next = scene.NextFreeId();
            for (const Json& o : templateObjects) ids[o.at("id").get<std::int64_t>()] = next++;
            for (const Json& source : templateObjects) {
                Json o = source;
                o["id"] = ids[source["id"].get<std::int64_t>()];
                const bool isRoot = !source.contains("parent") || source["parent"].is_null();
                if (isRoot) {
                    o["parent"] = *gridId;
                    const Engine::Vector3 local = toGrid.MultiplyPoint({static_cast<float>(x), 0.0f, static_cast<float>(z)});
                    o["transform"]["position"] = {local.x, local.y, local.z};
                } else {
                    o["parent"] = ids[source["parent"].get<std::int64_t>()];
                }
                if (o.contains("components")) RemapRefs(o["components"], ids);
                scene.Objects().push_back(std::move(o));
            }
            covered[cell] = true;
            ++result.Added;
        }
    }

    std::set<std::int64_t> removed;
    for (std::size_t child : ChildrenOf(scene, *gridId)) {
        const Engine::Vector3 p = scene.WorldPosition(child);
        if (Utils::RoundToInt(p.x) >= size.Width || Utils::RoundToInt(p.z) >= size.Height) {
            ++result.Removed;
            CollectSubtree(scene, scene.Objects()[child]["id"].get<std::int64_t>(), removed);
        }
    }
    if (!removed.empty()) {
        Json kept = Json::array();
        for (Json& o : scene.Objects())
            if (!removed.count(o["id"].get<std::int64_t>())) kept.push_back(std::move(o));
        scene.Objects() = std::move(kept);
    }
    return result;
}

namespace {

Engine::Vector3 VectorField(const Json& fields, const char* key, Engine::Vector3 fallback) {
    if (!fields.contains(key) || !fields[key].is_array() || fields[key].size() != 3) return fallback;
    const Json& v = fields[key];
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// Distances along a downward ray from `origin` to the colliders of one scene it enters.
void CollectDownwardHits(const LevelSceneFile& file, const Engine::Vector3& origin, const TypePredicate& isLevelComponent,
                         std::vector<float>& hits) {
    const Json& objects = file.Objects();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const Json& o = objects[i];
        if (!o.contains("components") || !o["components"].is_array() || !file.IsActiveInHierarchy(i)) continue;
        bool levelObject = false;
        for (const Json& c : o["components"])
            if (c.contains("type") && c["type"].is_string() && isLevelComponent(c["type"].get<std::string>())) levelObject = true;
        if (levelObject) continue;
        const Engine::Matrix4 world = file.WorldMatrix(i);
        for (const Json& c : o["components"]) {
            if (!c.contains("type") || !c["type"].is_string()) continue;
            if (c.contains("enabled") && c["enabled"].is_boolean() && !c["enabled"].get<bool>()) continue;
            const std::string type = c["type"].get<std::string>();
            const Json fields = c.contains("fields") && c["fields"].is_object() ? c["fields"] : Json::object();
            const Engine::Vector3 center = VectorField(fields, "center", {0, 0, 0});
            if (type == "Engine.BoxCollider") {
                const Engine::Vector3 half = VectorField(fields, "size", {1, 1, 1}) * 0.5f;
                const Engine::Matrix4 toLocal = world.Inverse();
                const Engine::Vector3 o2 = toLocal.MultiplyPoint(origin);
                const Engine::Vector3 d2 = toLocal.MultiplyVector({0.0f, -1.0f, 0.0f});
                float enter = -1e30f, leave = 1e30f;
                bool miss = false;
                const float os[3] = {o2.x, o2.y, o2.z}, ds[3] = {d2.x, d2.y, d2.z};
                const float lo[3] = {center.x - half.x, center.y - half.y, center.z - half.z};
                const float hi[3] = {center.x + half.x, center.y + half.y, center.z + half.z};
                for (int a = 0; a < 3 && !miss; ++a) {
                    if (std::fabs(ds[a]) < 1e-9f) {
                        if (os[a] < lo[a] || os[a] > hi[a]) miss = true;
                        continue;
                    }
                    float t1 = (lo[a] - os[a]) / ds[a], t2 = (hi[a] - os[a]) / ds[a];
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
                float scale = 0.0f;
                for (Engine::Vector3 axis : {Engine::Vector3{1, 0, 0}, Engine::Vector3{0, 1, 0}, Engine::Vector3{0, 0, 1}})
                    scale = std::max(scale, world.MultiplyVector(axis).Magnitude());
                const float r = radius * scale;
                const float dx = origin.x - c0.x, dz = origin.z - c0.z;
                const float h2 = dx * dx + dz * dz;
                if (h2 > r * r) continue;
                const float t = origin.y - (c0.y + std::sqrt(r * r - h2));
                if (t > 0.0f) hits.push_back(t);
            }
        }
    }
}

}  // namespace

int AlignGridPointsToColliders(LevelSceneFile& scene, const std::vector<const LevelSceneFile*>& scenery,
                               const TypePredicate& isLevelComponent) {
    const LevelSize size = FindLevelSize(scene);
    const std::int64_t helperId = scene.Objects()[size.HelperObject]["id"].get<std::int64_t>();
    std::optional<std::int64_t> gridId;
    for (std::size_t child : ChildrenOf(scene, helperId))
        if (scene.ObjectName(child) == "Grid") gridId = scene.Objects()[child]["id"].get<std::int64_t>();
    if (!gridId) throw std::runtime_error("scene '" + scene.SceneName() + "' has no \"Grid\" under its level helper");
    int moved = 0;
    for (std::size_t child : ChildrenOf(scene, *gridId)) {
        const Engine::Vector3 p = scene.WorldPosition(child);
        const Engine::Vector3 origin{p.x, MAXIMUM_HEIGHT, p.z};
        std::vector<float> hits;
        CollectDownwardHits(scene, origin, isLevelComponent, hits);
        for (const LevelSceneFile* other : scenery) CollectDownwardHits(*other, origin, isLevelComponent, hits);
        std::sort(hits.begin(), hits.end());
        for (float t : hits) {
            if (t > 2.0f * MAXIMUM_HEIGHT) break;
            const float y = MAXIMUM_HEIGHT - t;
            if (y < -MAXIMUM_HEIGHT) break;
            // The new world height, written back as the point's local position.
            Json& object = scene.Objects()[child];
            const auto parent = scene.FindObject(object["parent"].get<std::int64_t>());
            const Engine::Matrix4 toParent = parent ? scene.WorldMatrix(*parent).Inverse() : Engine::Matrix4::Identity();
            const Engine::Vector3 local = toParent.MultiplyPoint({p.x, y, p.z});
            object["transform"]["position"] = {local.x, local.y, local.z};
            ++moved;
            break;
        }
    }
    return moved;
}

std::vector<Engine::Vector3> TerrainBlockingPositions(const LevelSceneFile& scene,
                                                      const TypePredicate& isLevelComponent) {
    std::vector<Engine::Vector3> positions;
    for (const auto& ref : ActiveLevelComponents(scene, isLevelComponent)) {
        const std::string& type = scene.Type(ref);
        const Json& fields = scene.Fields(ref);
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
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x)
            map.Text += map.Blocked[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * width] ? "█" : "░";
        map.Text += "\n";
    }

    map.PictureWidth = width * 5;
    map.PictureHeight = height * 5;
    // Rows from the bottom while painting; flipped into PNG order at the end.
    std::vector<std::uint8_t> dots(static_cast<std::size_t>(map.PictureWidth) * map.PictureHeight, 255);
    auto dot = [&](int c, int r) -> std::uint8_t& {
        return dots[static_cast<std::size_t>(c) + static_cast<std::size_t>(r) * map.PictureWidth];
    };
    for (int r = 0; r < map.PictureHeight; ++r)
        for (int c = 0; c < map.PictureWidth; ++c) {
            const int a = c % 5, b = r % 5;
            if ((a == 0 && (b == 0 || b == 1 || b == 4)) || (b == 0 && (a == 0 || a == 1 || a == 4))) dot(c, r) = 0;
        }
    for (const Engine::Vector3& p : blocking) {
        const int c0 = Utils::RoundToInt(p.x) * 5, r0 = Utils::RoundToInt(p.z) * 5;
        for (int r = r0; r < r0 + 5; ++r)
            for (int c = c0; c < c0 + 5; ++c)
                if (c >= 0 && r >= 0 && c < map.PictureWidth && r < map.PictureHeight) dot(c, r) = 0;
    }
    map.Rgb.reserve(dots.size() * 3);
    for (int r = map.PictureHeight - 1; r >= 0; --r)
        for (int c = 0; c < map.PictureWidth; ++c) map.Rgb.insert(map.Rgb.end(), 3, dot(c, r));
    return map;
}

}  // namespace Game::Level::Tools
