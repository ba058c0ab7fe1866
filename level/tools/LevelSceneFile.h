#pragma once
// A level scene file as the design tools edit it: the JSON document of the scene format,
// read from and written back to a file inside the data folder the tool was given. Scene keys
// ("Levels/<name>") are checked segment by segment and the resolved file must stay inside the
// data folder's "Scenes" folder, so no key reaches another file.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Math.h"

namespace Game::Level::Tools {

using Json = nlohmann::json;

// `relative` is a path inside `root` (segments of letters, digits, '_', '-', '.', never "."
// or ".."); throws std::runtime_error naming the fault otherwise, also when the file found
// there (or a folder on the way) leads outside through a link.
std::filesystem::path ResolveInside(const std::filesystem::path& root, const std::string& relative);

class LevelSceneFile {
public:
    // "<dataDir>/Scenes/<sceneKey>.json"; throws std::runtime_error on a bad key, a missing
    // or malformed file or a document without an "objects" list.
    static LevelSceneFile Load(const std::filesystem::path& dataDir, const std::string& sceneKey);
    // A document in memory (tests); Save needs a loaded file.
    static LevelSceneFile FromJson(Json document, std::string sceneName);

    // Writes the document back in place (through a temporary file and a rename).
    void Save() const;

    const std::string& SceneName() const { return _sceneName; }
    const std::filesystem::path& Path() const { return _path; }
    Json& Document() { return _document; }
    const Json& Document() const { return _document; }
    Json& Objects() { return _document["objects"]; }
    const Json& Objects() const { return _document.at("objects"); }

    // Index of the object with this id; none when absent.
    std::optional<std::size_t> FindObject(std::int64_t id) const;
    // Active in the hierarchy: the object and all its parents are active.
    bool IsActiveInHierarchy(std::size_t objectIndex) const;
    Engine::Matrix4 WorldMatrix(std::size_t objectIndex) const;
    Engine::Vector3 WorldPosition(std::size_t objectIndex) const;
    std::int64_t NextFreeId() const;

    struct ComponentRef {
        std::size_t Object;
        std::size_t Component;
    };
    // Enabled components on active objects, in file order, whose type the predicate accepts.
    std::vector<ComponentRef> ActiveComponents(const std::function<bool(const std::string& type)>& accept) const;
    Json& Fields(const ComponentRef& ref);
    const Json& Fields(const ComponentRef& ref) const;
    const std::string& Type(const ComponentRef& ref) const;
    std::string ObjectName(std::size_t objectIndex) const;

private:
    Json _document;
    std::string _sceneName;
    std::filesystem::path _path;
};

}  // namespace Game::Level::Tools
