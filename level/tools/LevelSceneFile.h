#pragma once
// A level scene file as the design tools edit it: the JSON document of the scene format,
// read from and written back to a file inside the data folder the tool was given. Scene keys
// ("Levels/<name>") are checked segment by segment and the resolved file must stay inside the
// data folder's "Scenes" folder, so no key reaches another file. A loaded file has passed the
// game's own scene check; it is written back only when an edit changed it, in its own key
// order and indent.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Math.h"

namespace Game::Level::Tools {

using Json = nlohmann::ordered_json;

// `relative` is a path inside `root` (segments of letters, digits, '_', '-', '.', never "."
// or ".."); throws std::runtime_error naming the fault otherwise, also when a link on the way
// (the last segment included, whether its target exists or not) leads outside. The result
// holds no links.
std::filesystem::path ResolveInside(const std::filesystem::path& root, const std::string& relative);

// The game's own check of a scene or template file's text (structure, parents, every field);
// throws Engine::SceneLoadError naming `file`, the object and the field.
void CheckFileAsTheGameLoads(const std::string& text, const std::string& file);

class LevelSceneFile {
public:
    // "<dataDir>/Scenes/<sceneKey>.json"; throws std::runtime_error on a bad key or a missing
    // file, and Engine::SceneLoadError (naming file, object and field) on a file the game
    // would refuse. The component types must be registered.
    static LevelSceneFile Load(const std::filesystem::path& dataDir, const std::string& sceneKey);
    // A document in memory (tests); Save needs a loaded file.
    static LevelSceneFile FromJson(Json document, std::string sceneName);

    // Writes the document back in place (through a temporary file and a rename) when it
    // differs from what was read; returns whether it wrote.
    bool Save();
    bool Changed() const { return _document != _original; }

    const std::string& SceneName() const { return _sceneName; }
    // As messages name the file: "Scenes/<key>.json", or the scene name of a document in memory.
    const std::string& FileLabel() const { return _fileLabel; }
    // "object 3 'Door'".
    std::string ObjectLabel(std::size_t objectIndex) const;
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
    Engine::Quaternion WorldRotation(std::size_t objectIndex) const;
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
    Json _original;
    std::string _sceneName;
    std::string _fileLabel;
    std::filesystem::path _path;
    int _indent = 1;  // -1: one line
    bool _finalNewline = true;
};

}  // namespace Game::Level::Tools
