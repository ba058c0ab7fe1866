#include "level/tools/LevelSceneFile.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "engine/JsonLimits.h"
#include "engine/JsonText.h"

namespace Game::Level::Tools {

namespace fs = std::filesystem;

namespace {

bool IsPlainSegment(const std::string& segment) {
    if (segment.empty() || segment == "." || segment == "..") return false;
    for (char c : segment) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

bool IsWithin(const fs::path& inner, const fs::path& outer) {
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        if (o->empty()) continue;  // a trailing separator
        if (i == inner.end() || *i != *o) return false;
    }
    return true;
}

Engine::Vector3 ReadVector(const Json& j, const char* key, Engine::Vector3 fallback) {
    if (!j.contains(key)) return fallback;
    const Json& v = j.at(key);
    if (!v.is_array() || v.size() != 3) throw std::runtime_error(std::string("transform ") + key + " is not [x, y, z]");
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

}  // namespace

fs::path ResolveInside(const fs::path& root, const std::string& relative) {
    if (relative.empty()) throw std::runtime_error("empty path");
    std::vector<std::string> segments;
    std::stringstream parts(relative);
    std::string segment;
    while (std::getline(parts, segment, '/')) {
        if (!IsPlainSegment(segment))
            throw std::runtime_error("'" + relative + "' is not a plain path inside the data folder");
        segments.push_back(segment);
    }
    if (relative.back() == '/') throw std::runtime_error("'" + relative + "' names a folder");
    std::error_code ec;
    const fs::path base = fs::canonical(root, ec);
    if (ec) throw std::runtime_error("folder '" + root.string() + "' cannot be read: " + ec.message());
    fs::path path = base;
    for (const auto& s : segments) path /= s;
    // Links on the way (or the file itself) must not lead out of the folder.
    const fs::path resolved = fs::weakly_canonical(path, ec);
    if (ec || !IsWithin(resolved, base))
        throw std::runtime_error("'" + relative + "' leads outside '" + base.string() + "'");
    return resolved;
}

LevelSceneFile LevelSceneFile::Load(const fs::path& dataDir, const std::string& sceneKey) {
    const fs::path scenes = ResolveInside(dataDir, "Scenes");
    const fs::path path = ResolveInside(scenes, sceneKey + ".json");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("scene file '" + path.string() + "' cannot be opened");
    std::stringstream text;
    text << in.rdbuf();
    const std::string content = text.str();
    if (!Engine::JsonNestingWithinLimit(content))
        throw std::runtime_error("scene file '" + path.string() + "' nests deeper than the limit");
    Json document = Engine::JsonText::ParseOrDiscard(content);
    if (document.is_discarded()) throw std::runtime_error("scene file '" + path.string() + "' is not valid JSON");
    const auto slash = sceneKey.find_last_of('/');
    LevelSceneFile file = FromJson(std::move(document), slash == std::string::npos ? sceneKey : sceneKey.substr(slash + 1));
    file._path = path;
    return file;
}

LevelSceneFile LevelSceneFile::FromJson(Json document, std::string sceneName) {
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array())
        throw std::runtime_error("scene '" + sceneName + "' has no \"objects\" list");
    for (const Json& o : document["objects"])
        if (!o.is_object() || !o.contains("id") || !o["id"].is_number_integer())
            throw std::runtime_error("scene '" + sceneName + "' has an object without an integer \"id\"");
    LevelSceneFile file;
    file._document = std::move(document);
    file._sceneName = std::move(sceneName);
    return file;
}

void LevelSceneFile::Save() const {
    if (_path.empty()) throw std::runtime_error("scene '" + _sceneName + "' was not loaded from a file");
    fs::path temporary = _path;
    temporary += ".writing";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("cannot write '" + temporary.string() + "'");
        out << Engine::JsonText::Dump(_document, 2) << '\n';
        if (!out) throw std::runtime_error("cannot write '" + temporary.string() + "'");
    }
    std::error_code ec;
    fs::rename(temporary, _path, ec);
    if (ec) throw std::runtime_error("cannot replace '" + _path.string() + "': " + ec.message());
}

std::optional<std::size_t> LevelSceneFile::FindObject(std::int64_t id) const {
    const Json& objects = Objects();
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (objects[i]["id"].get<std::int64_t>() == id) return i;
    return std::nullopt;
}

bool LevelSceneFile::IsActiveInHierarchy(std::size_t objectIndex) const {
    std::optional<std::size_t> current = objectIndex;
    for (std::size_t guard = 0; current && guard <= Objects().size(); ++guard) {
        const Json& o = Objects()[*current];
        if (o.contains("active") && o["active"].is_boolean() && !o["active"].get<bool>()) return false;
        if (!o.contains("parent") || o["parent"].is_null()) return true;
        current = FindObject(o["parent"].get<std::int64_t>());
    }
    return !current.has_value();
}

Engine::Matrix4 LevelSceneFile::WorldMatrix(std::size_t objectIndex) const {
    const Json& o = Objects()[objectIndex];
    Engine::Matrix4 local;
    if (o.contains("transform") && o["transform"].is_object()) {
        const Json& t = o["transform"];
        local = Engine::Matrix4::TRS(ReadVector(t, "position", {0, 0, 0}),
                                     Engine::Quaternion::Euler(ReadVector(t, "rotation", {0, 0, 0})),
                                     ReadVector(t, "scale", {1, 1, 1}));
    }
    if (!o.contains("parent") || o["parent"].is_null()) return local;
    const auto parent = FindObject(o["parent"].get<std::int64_t>());
    if (!parent || *parent == objectIndex) return local;
    return WorldMatrix(*parent) * local;
}

Engine::Vector3 LevelSceneFile::WorldPosition(std::size_t objectIndex) const {
    return WorldMatrix(objectIndex).MultiplyPoint({0, 0, 0});
}

std::int64_t LevelSceneFile::NextFreeId() const {
    std::int64_t next = 1;
    for (const Json& o : Objects()) next = std::max(next, o["id"].get<std::int64_t>() + 1);
    return next;
}

std::vector<LevelSceneFile::ComponentRef> LevelSceneFile::ActiveComponents(
    const std::function<bool(const std::string& type)>& accept) const {
    std::vector<ComponentRef> found;
    const Json& objects = Objects();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const Json& o = objects[i];
        if (!o.contains("components") || !o["components"].is_array() || !IsActiveInHierarchy(i)) continue;
        const Json& components = o["components"];
        for (std::size_t c = 0; c < components.size(); ++c) {
            const Json& component = components[c];
            if (!component.is_object() || !component.contains("type") || !component["type"].is_string()) continue;
            if (component.contains("enabled") && component["enabled"].is_boolean() &&
                !component["enabled"].get<bool>())
                continue;
            if (accept(component["type"].get<std::string>())) found.push_back({i, c});
        }
    }
    return found;
}

Json& LevelSceneFile::Fields(const ComponentRef& ref) {
    Json& component = Objects()[ref.Object]["components"][ref.Component];
    if (!component.contains("fields") || !component["fields"].is_object()) component["fields"] = Json::object();
    return component["fields"];
}

const Json& LevelSceneFile::Fields(const ComponentRef& ref) const {
    static const Json empty = Json::object();
    const Json& component = Objects()[ref.Object]["components"][ref.Component];
    if (!component.contains("fields") || !component["fields"].is_object()) return empty;
    return component["fields"];
}

const std::string& LevelSceneFile::Type(const ComponentRef& ref) const {
    return Objects()[ref.Object]["components"][ref.Component]["type"].get_ref<const std::string&>();
}

std::string LevelSceneFile::ObjectName(std::size_t objectIndex) const {
    const Json& o = Objects()[objectIndex];
    return o.contains("name") && o["name"].is_string() ? o["name"].get<std::string>() : std::string();
}

}  // namespace Game::Level::Tools
