#pragma once
// The cloud database: JSON values under paths, everything of this game below the environment
// node. Over REST on the database address: GET reads a value once, PUT sets it, POST pushes a
// new child; each path is "<address>/<segments>.json" and the signed-in account's token goes
// in an Authorization header. Answers arrive on the main thread.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace Quillstone::External {

class QuillFirebaseRealtimeDB;

// A node of the database: a path below the root. Path segments are checked: only letters,
// digits, '_' and '-' (so no segment can climb or leave the path).
class DatabaseNode {
public:
    DatabaseNode() = default;
    const std::string& Path() const { return _path; }
    bool Valid() const { return !_path.empty() && _database.lock() != nullptr; }

    DatabaseNode Child(const std::string& path) const;
    // A new child with a fresh key, as the database's push names them (time-ordered).
    DatabaseNode Push() const;
    void SetValue(const nlohmann::json& value, std::function<void(bool ok)> done = {}) const;
    // Reads the value with its children once; onFailed gets only the failure code.
    void GetValueOnce(std::function<void(const nlohmann::ordered_json&)> onValue,
                      std::function<void(const std::string&)> onFailed = {}) const;
    std::string Key() const;

private:
    friend class QuillFirebaseRealtimeDB;
    DatabaseNode(std::weak_ptr<QuillFirebaseRealtimeDB> database, std::string path)
        : _database(std::move(database)), _path(std::move(path)) {}
    std::weak_ptr<QuillFirebaseRealtimeDB> _database;
    std::string _path;
};

class QuillFirebaseRealtimeDB : public std::enable_shared_from_this<QuillFirebaseRealtimeDB> {
public:
    bool Initialized = false;

    void Init(const std::string& databaseUrl, const std::string& environmentNode);
    // The signed-in account's token, sent with every request.
    void SetAccessToken(std::string token) { _token = std::move(token); }
    DatabaseNode GetChild(const std::string& path);
    void DownloadLocalisationOverrides(const std::string& lngName,
                                       std::function<void(const std::string& textId, const std::string& text)> overrideMethod);

    static bool IsSafeSegment(const std::string& segment);

private:
    friend class DatabaseNode;
    void Send(const std::string& method, const std::string& path, std::string body,
              std::function<void(bool ok, const std::string& answer, const std::string& failure)> done);
    std::string _url;
    DatabaseNode _rootReference;
    std::string _environmentNode;
    std::string _token;
};

}  // namespace Quillstone::External
