#include "level/tools/LevelDesignTools.h"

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
