/*
 * Loads a scene's JSON from the data folder, answers questions about its object tree and writes it
 * back when it has changed. Load resolves the path, lets the engine build the scene as a check,
 * then parses the same text into the ordered document that edits work on, with a second copy kept
 * as the state last loaded or saved. Objects are addressed by their index in the "objects" list
 * while parents are followed by id, so an index or ComponentRef holds only until that list is
 * rearranged. Save goes through a temporary file and a rename.
 */
#include "level/tools/LevelSceneFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "engine/JsonText.h"
#include "engine/Scene.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneDocument.h"

namespace Game::Level::Tools {

namespace fs = std::filesystem;

namespace {

// Only ASCII letters, digits, '_', '-' and '.' pass, so spaces and backslashes are refused.
// Explicit ranges keep the answer independent of the locale.
bool IsPlainSegment(const std::string& segment) {
    if (segment.empty() || segment == "." || segment == "..") return false;
    for (char c : segment) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

// Compares whole path components, so /data2 is not within /data, which a plain text prefix test
// would accept. A path is within itself. ".." is not interpreted, so both paths must be resolved
// beforehand.
bool IsWithin(const fs::path& inner, const fs::path& outer) {
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        if (o->empty()) continue;  // a trailing separator
        if (i == inner.end() || *i != *o) return false;
    }
    return true;
}

// Throws naming the field only; the caller adds the file and object.
Engine::Vector3 ReadVector(const Json& j, const char* key, Engine::Vector3 fallback) {
    // Only a missing key gives the fallback; a key with a value of the wrong shape throws.
    if (!j.contains(key)) return fallback;
    const Json& v = j.at(key);
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
        throw std::runtime_error(std::string("field 'transform.") + key + "': expected a vector [x, y, z]");
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

}  // namespace

// The path must be plain as written and must also end inside the root once its links are followed.
// Its parts need not exist, so a file that is yet to be created can be resolved too.
fs::path ResolveInside(const fs::path& root, const std::string& relative) {
    if (relative.empty()) throw std::runtime_error("empty path");
    std::vector<std::string> segments;
    std::stringstream parts(relative);
    std::string segment;
    // A leading or doubled '/' yields an empty segment, which IsPlainSegment refuses; this also
    // rules out absolute paths.
    while (std::getline(parts, segment, '/')) {
        if (!IsPlainSegment(segment))
            throw std::runtime_error("'" + relative + "' is not a plain path inside the data folder");
        segments.push_back(segment);
    }
    // getline gives no empty last segment for "a/", so the trailing slash needs its own test.
    if (relative.back() == '/') throw std::runtime_error("'" + relative + "' names a folder");
    std::error_code ec;
    // The root's own links are resolved here, so that the final comparison is between two resolved
    // paths.
    const fs::path base = fs::canonical(root, ec);
    if (ec) throw std::runtime_error("folder '" + root.string() + "' cannot be read: " + ec.message());
    const auto outside = [&] { return std::runtime_error("'" + relative + "' leads outside '" + base.string() + "'"); };

    // Resolved segment by segment, as the system would when opening it: a link is followed
    // whether or not its target exists (a write through a dangling link creates the target).
    std::deque<fs::path> todo(segments.begin(), segments.end());
    fs::path current = base;
    int links = 0;
    while (!todo.empty()) {
        const fs::path next = todo.front();
        todo.pop_front();
        if (next.empty() || next == ".") continue;
        // Comes only from a link's target, as the written segments cannot contain it. The links
        // before it are already followed, so parent_path gives the real parent folder.
        if (next == "..") {
            current = current.parent_path();
            continue;
        }
        const fs::path candidate = current / next;
        const fs::file_status status = fs::symlink_status(candidate, ec);
        if (!ec && fs::is_symlink(status)) {
            // Ends link loops, such as a link to itself; the count covers the whole path, not one
            // segment.
            if (++links > 40) throw std::runtime_error("'" + relative + "' goes through too many links");
            const fs::path target = fs::read_symlink(candidate, ec);
            if (ec) throw outside();
            // An absolute target starts again at the root. A relative one goes on from the link's
            // own folder, which current still is because the candidate has not been taken.
            if (target.is_absolute()) current = target.root_path();
            const fs::path steps = target.relative_path();
            // The target's steps go before the segments still waiting. With base /data and a link
            // a to ../other, the path "a/x" becomes the steps .., other, x and ends at /other/x,
            // which is refused.
            todo.insert(todo.begin(), steps.begin(), steps.end());
            continue;
        }
        current = candidate;
    }
    // Only the end point is tested, so a link may lead out of the folder and back in.
    if (!IsWithin(current, base)) throw outside();
    return current;
}

// Every field is read by building the objects dormant in a scratch scene that is dropped again.
void CheckFileAsTheGameLoads(const std::string& text, const std::string& file) {
    // Parsed before the scratch scene exists, so a syntax error leaves nothing to destroy.
    const Engine::SceneDocument document = Engine::SceneDocument::Parse(text, file);
    Engine::Scene* scratch = Engine::Scene::Create("strata-level check");
    try {
        // Declared inside the try block, so the batch is gone before the scene is destroyed on
        // both paths.
        Engine::ObjectBatch batch;
        Engine::SceneBuilder::Build(document, batch, *scratch);
    } catch (...) {
        Engine::Scene::Destroy(scratch);
        throw;
    }
    Engine::Scene::Destroy(scratch);
}

namespace {

// The indent of the first indented line (the file's own), -1 for a file on one line.
int IndentOf(const std::string& text) {
    const auto newline = text.find('\n');
    // A file whose only newline is its last character still counts as one line. Only spaces are
    // measured: an opening brace followed by a line with two leading spaces gives 2, a line
    // starting with a tab gives 0.
    if (newline == std::string::npos || newline + 1 >= text.size()) return -1;
    std::size_t end = newline + 1;
    while (end < text.size() && text[end] == ' ') ++end;
    return static_cast<int>(end - newline - 1);
}

}  // namespace

LevelSceneFile LevelSceneFile::Load(const fs::path& dataDir, const std::string& sceneKey) {
    // Resolving in two steps confines the key to the Scenes folder, not just to the data folder.
    const fs::path scenes = ResolveInside(dataDir, "Scenes");
    const fs::path path = ResolveInside(scenes, sceneKey + ".json");
    const std::string label = "Scenes/" + sceneKey + ".json";
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(label + ": the scene file cannot be opened");
    std::stringstream text;
    text << in.rdbuf();
    const std::string content = text.str();
    // The check and the parse below use the same text, so they cannot disagree if the file changes
    // in between.
    CheckFileAsTheGameLoads(content, label);
    Json document = Engine::JsonText::ParseOrderedOrDiscard(content);
    if (document.is_discarded()) throw std::runtime_error(label + ": not valid JSON");
    const auto slash = sceneKey.find_last_of('/');
    // The name is the last part of the key: "city/block1" gives "block1".
    LevelSceneFile file = FromJson(std::move(document), slash == std::string::npos ? sceneKey : sceneKey.substr(slash + 1));
    file._path = path;
    file._fileLabel = label;
    // The indent and final newline are remembered so that Save can keep the file's layout.
    file._indent = IndentOf(content);
    file._finalNewline = !content.empty() && content.back() == '\n';
    return file;
}

// Checks here what the other methods rely on without testing: an "objects" list whose entries have
// integer ids. The path stays empty, so Save refuses a scene made this way unless Load sets it.
LevelSceneFile LevelSceneFile::FromJson(Json document, std::string sceneName) {
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array())
        throw std::runtime_error("scene '" + sceneName + "' has no \"objects\" list");
    for (const Json& o : document["objects"])
        if (!o.is_object() || !o.contains("id") || !o["id"].is_number_integer())
            throw std::runtime_error("scene '" + sceneName + "' has an object without an integer \"id\"");
    LevelSceneFile file;
    // The copy has to come before the move below, which leaves document without its content.
    file._original = document;
    file._document = std::move(document);
    file._fileLabel = sceneName;
    file._sceneName = std::move(sceneName);
    return file;
}

// Returns false without touching the disk when nothing changed. A failure before the rename leaves
// the scene file as it was; a leftover temporary file is removed by the next Save that writes.
bool LevelSceneFile::Save() {
    if (_path.empty()) throw std::runtime_error("scene '" + _sceneName + "' was not loaded from a file");
    if (!Changed()) return false;
    fs::path temporary = _path;
    temporary += ".writing";
    {
        // A link planted under the temporary name is replaced, never followed.
        std::error_code ec;
        // An error is ignored here, as usually there is nothing to remove; if something remains,
        // O_EXCL makes the open fail.
        fs::remove(temporary, ec);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) throw std::runtime_error("cannot write '" + temporary.string() + "': " + std::strerror(errno));
        std::string text = Engine::JsonText::Dump(_document, _indent);
        if (_finalNewline) text += '\n';
        std::size_t written = 0;
        // write may take only part of the text, so the loop continues from what was accepted and
        // retries after a signal.
        while (written < text.size()) {
            const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                // Read before close, which may overwrite errno.
                const std::string reason = std::strerror(errno);
                ::close(fd);
                throw std::runtime_error("cannot write '" + temporary.string() + "': " + reason);
            }
            written += static_cast<std::size_t>(n);
        }
        // Some write errors are reported only at close, so it is checked before the old file is
        // replaced.
        if (::close(fd) != 0) throw std::runtime_error("cannot write '" + temporary.string() + "': " + std::strerror(errno));
    }
    std::error_code ec;
    // The temporary file lies in the same folder, so the rename replaces the scene in one step and
    // a reader sees either the old text or the new.
    fs::rename(temporary, _path, ec);
    if (ec) throw std::runtime_error("cannot replace '" + _path.string() + "': " + ec.message());
    // Later changes are now measured against what was just written.
    _original = _document;
    return true;
}

// Gives "object 12 'Door'", or just "object 12" when the object has no name.
std::string LevelSceneFile::ObjectLabel(std::size_t objectIndex) const {
    std::string label = "object " + std::to_string(Objects()[objectIndex]["id"].get<std::int64_t>());
    const std::string name = ObjectName(objectIndex);
    if (!name.empty()) label += " '" + name + "'";
    return label;
}

// A linear search; if an id occurs twice, the first object wins. The parent walks below call it
// once per level.
std::optional<std::size_t> LevelSceneFile::FindObject(std::int64_t id) const {
    const Json& objects = Objects();
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (objects[i]["id"].get<std::int64_t>() == id) return i;
    return std::nullopt;
}

// An object is inactive if it or an ancestor has "active" set to false; a missing flag counts as
// active. A parent id that matches no object ends the walk as active, while a loop of parents runs
// into the guard and gives false.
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
    Engine::Matrix4 world = Engine::Matrix4::Identity();
    std::optional<std::size_t> current = objectIndex;
    for (std::size_t depth = 0; current; ++depth) {
        // A chain without repeats cannot have more levels than there are objects, so a greater
        // depth means a loop.
        if (depth > Objects().size())
            throw std::runtime_error(_fileLabel + ": " + ObjectLabel(objectIndex) + " is its own ancestor");
        const Json& o = Objects()[*current];
        if (o.contains("transform") && o["transform"].is_object()) {
            const Json& t = o["transform"];
            try {
                // Each ancestor is multiplied on the left, so the object's own transform applies
                // first: a child at x = 1 under an unrotated, unscaled parent at x = 10 ends at
                // 11.
                world = Engine::Matrix4::TRS(ReadVector(t, "position", {0, 0, 0}),
                                             Engine::Quaternion::Euler(ReadVector(t, "rotation", {0, 0, 0})),
                                             ReadVector(t, "scale", {1, 1, 1})) *
                        world;
            } catch (const std::runtime_error& e) {
                // Names the object whose transform is bad, which may be an ancestor of the one
                // asked about.
                throw std::runtime_error(_fileLabel + ": " + ObjectLabel(*current) + ", " + e.what());
            }
        }
        if (!o.contains("parent") || !o["parent"].is_number_integer()) break;
        current = FindObject(o["parent"].get<std::int64_t>());
    }
    return world;
}

Engine::Vector3 LevelSceneFile::WorldPosition(std::size_t objectIndex) const {
    return WorldMatrix(objectIndex).MultiplyPoint({0, 0, 0});
}

// Combines the rotations alone instead of taking them from WorldMatrix, so scale has no influence
// on the result.
Engine::Quaternion LevelSceneFile::WorldRotation(std::size_t objectIndex) const {
    Engine::Quaternion world = Engine::Quaternion::Identity();
    std::optional<std::size_t> current = objectIndex;
    for (std::size_t depth = 0; current && depth <= Objects().size(); ++depth) {
        const Json& o = Objects()[*current];
        if (o.contains("transform") && o["transform"].is_object())
            world = Engine::Quaternion::Euler(ReadVector(o["transform"], "rotation", {0, 0, 0})) * world;
        if (!o.contains("parent") || !o["parent"].is_number_integer()) break;
        current = FindObject(o["parent"].get<std::int64_t>());
    }
    return world;
}

// One more than the highest id and at least 1: ids 3 and 7 give 8, an empty scene gives 1. Gaps
// are not filled.
std::int64_t LevelSceneFile::NextFreeId() const {
    std::int64_t next = 1;
    for (const Json& o : Objects()) next = std::max(next, o["id"].get<std::int64_t>() + 1);
    return next;
}

// Results come in object order, then component order, so the first match is the one nearest the
// top of the file. A missing "enabled" flag counts as enabled.
std::vector<LevelSceneFile::ComponentRef> LevelSceneFile::ActiveComponents(
    const std::function<bool(const std::string& type)>& accept) const {
    std::vector<ComponentRef> found;
    const Json& objects = Objects();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const Json& o = objects[i];
        // The parent walk comes last because it costs the most; objects without components never
        // reach it.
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

// Creates "fields" when it is missing or not an object, so a caller can assign into it. Even a
// read through this overload can therefore change the document; the const one returns a shared
// empty object instead.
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

// Expects a ComponentRef from ActiveComponents, which has already checked that "type" is a string.
// The reference points into the document and ends with that value.
const std::string& LevelSceneFile::Type(const ComponentRef& ref) const {
    return Objects()[ref.Object]["components"][ref.Component]["type"].get_ref<const std::string&>();
}

std::string LevelSceneFile::ObjectName(std::size_t objectIndex) const {
    const Json& o = Objects()[objectIndex];
    return o.contains("name") && o["name"].is_string() ? o["name"].get<std::string>() : std::string();
}

}  // namespace Game::Level::Tools
