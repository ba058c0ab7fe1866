#pragma once
// The parsed, not yet created form of a scene or object template file. Parsing checks the
// structure (ids, parents, component type names); creating an object tree from it checks
// every field before anything exists in a scene.
#include <array>
#include <filesystem>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

struct ComponentType;

// A file that cannot be loaded; names the file and, where it applies, the object and field.
class SceneLoadError : public std::runtime_error {
public:
    SceneLoadError(std::string file, std::string object, std::string field, std::string message);

    const std::string& File() const { return _file; }
    const std::string& Object() const { return _object; }
    const std::string& Field() const { return _field; }
    const std::string& Message() const { return _message; }

private:
    std::string _file, _object, _field, _message;
};

struct ComponentEntry {
    const ComponentType* type = nullptr;
    bool enabled = true;
    nlohmann::json fields = nlohmann::json::object();
};

struct ObjectEntry {
    std::int64_t id = 0;
    std::string name;
    std::optional<std::int64_t> parent;
    bool active = true;
    std::string tag = "Untagged";
    int layer = 0;
    bool isStatic = false;
    std::array<float, 3> position{0, 0, 0};
    std::array<float, 3> rotation{0, 0, 0};  // Euler degrees
    std::array<float, 3> scale{1, 1, 1};
    std::vector<ComponentEntry> components;

    // "object 3 'Door'", as error messages name it.
    std::string Label() const;
};

struct SceneDocument {
    std::string file;  // as errors name it
    std::vector<ObjectEntry> objects;  // file order
    // Parents before children, siblings in file order: the order objects are created in.
    std::vector<std::size_t> creationOrder;
    std::unordered_map<std::int64_t, std::size_t> byId;

    const ObjectEntry* Find(std::int64_t id) const;

    // Throws SceneLoadError naming `file`.
    static SceneDocument Parse(const std::string& text, const std::string& file);
    // Parse through the whole JSON tree: what Parse falls back to for any text its fast
    // reader does not take, so the two agree on every text (errors included).
    static SceneDocument ParseTree(const std::string& text, const std::string& file);
    static SceneDocument FromJson(const nlohmann::json& json, const std::string& file);
    static SceneDocument Load(const std::filesystem::path& path, const std::string& file);
};

}  // namespace Engine
