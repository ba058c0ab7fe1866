/*
 * Turns checked paths into REST calls on the cloud database. GetChild starts a node below the
 * environment node, Child and Push extend its path without any traffic, and SetValue or
 * GetValueOnce hands it to Send. A refused segment gives a node with an empty path, which stays
 * invalid through further calls and fails only when read or written. Nodes hold the database
 * weakly, so Init needs an object already owned by a shared_ptr, and it must run before nodes are
 * used.
 */
#include "frame/services/cloud/QuillFirebaseRealtimeDB.h"

#include <chrono>
#include <random>

#include "engine/Http.h"
#include "engine/JsonLimits.h"
#include "engine/JsonText.h"
#include "frame/DebugLog.h"
#include "frame/services/cloud/QuillFirebaseAuth.h"

namespace Quillstone::External {

namespace {

std::string dump(const nlohmann::json& json) { return Engine::JsonText::Dump(json, -1, Engine::JsonText::ErrorHandler::replace); }

// Push keys: 8 characters of milliseconds, then 12 random ones, so later keys sort later.
std::string pushKey() {
    // The characters stand in ascending ASCII order, so comparing keys as text compares their
    // times.
    static const char* alphabet = "-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::string key(20, '-');
    // Base 64 digits, filled from the right: 130 ms is 2 * 64 + 2, so key[7] and key[6] both
    // become '1' and the rest stay '-'. Keys made in the same millisecond have no fixed order.
    for (int i = 7; i >= 0; --i, ms /= 64) key[i] = alphabet[ms % 64];
    static std::random_device device;
    for (int i = 8; i < 20; ++i) key[i] = alphabet[device() % 64];
    return key;
}

}  // namespace

bool QuillFirebaseRealtimeDB::IsSafeSegment(const std::string& segment) {
    return !segment.empty() && segment.size() <= 768 &&
           segment.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-") == std::string::npos;
}

void QuillFirebaseRealtimeDB::Init(const std::string& databaseUrl, const std::string& environmentNode) {
    // Trailing slashes go because the paths given to Send start with one.
    _url = databaseUrl;
    while (!_url.empty() && _url.back() == '/') _url.pop_back();
    _environmentNode = environmentNode;
    _rootReference = DatabaseNode(weak_from_this(), "/");
    Initialized = true;
}

DatabaseNode QuillFirebaseRealtimeDB::GetChild(const std::string& path) {
    // An empty environment node leaves "/", which Child treats as the root.
    return DatabaseNode(weak_from_this(), "/" + _environmentNode).Child(path);
}

DatabaseNode DatabaseNode::Child(const std::string& path) const {
    if (_path.empty()) return DatabaseNode();
    std::string full = _path == "/" ? std::string() : _path;
    std::size_t start = 0;
    // The <= lets the loop see an empty last segment, so "", "a/" and "a//b" are all refused. On
    // "/env", the path "players/u1" adds "/players", then "/u1", and start passes the end.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string segment = path.substr(start, end - start);
        if (!QuillFirebaseRealtimeDB::IsSafeSegment(segment)) {
            DebugLog::Log("DEBUG - FIREBASE - refused database path segment", true);
            return DatabaseNode();
        }
        full += "/" + segment;
        start = end + 1;
    }
    return DatabaseNode(_database, full);
}

DatabaseNode DatabaseNode::Push() const {
    if (_path.empty()) return DatabaseNode();
    return DatabaseNode(_database, (_path == "/" ? std::string() : _path) + "/" + pushKey());
}

// "/env/data" gives "data". For an empty path rfind returns npos, which plus one wraps to 0, so
// the key is empty.
std::string DatabaseNode::Key() const { return _path.substr(_path.rfind('/') + 1); }

void DatabaseNode::SetValue(const nlohmann::json& value, std::function<void(bool)> done) const {
    auto database = _database.lock();
    // An invalid node or a database that is gone reports false at once, before SetValue returns.
    if (!database || _path.empty()) {
        if (done) done(false);
        return;
    }
    database->Send("PUT", _path, dump(value), [done](bool ok, const std::string&, const std::string& failure) {
        if (!ok) DebugLog::Log("DEBUG - FIREBASE - a database write failed: " + failure);
        if (done) done(ok);
    });
}

// Calls one of the two callbacks, if it was given. A JSON null is a value like any other and goes
// to onValue, so callers must check the type.
void DatabaseNode::GetValueOnce(std::function<void(const nlohmann::ordered_json&)> onValue,
                                std::function<void(const std::string&)> onFailed) const {
    auto database = _database.lock();
    if (!database || _path.empty()) {
        if (onFailed) onFailed("NOT_INITIALIZED");
        return;
    }
    database->Send("GET", _path, {}, [onValue, onFailed](bool ok, const std::string& answer, const std::string& failure) {
        if (ok && Engine::JsonNestingWithinLimit(answer)) {
            auto value = Engine::JsonText::ParseOrderedOrDiscard(answer);
            if (!value.is_discarded()) {
                if (onValue) onValue(value);
                return;
            }
        }
        // Reached with ok set when the answer was nested too deeply or was not JSON.
        if (onFailed) onFailed(ok ? "MALFORMED_ANSWER" : failure);
    });
}

void QuillFirebaseRealtimeDB::Send(const std::string& method, const std::string& path, std::string body,
                                   std::function<void(bool, const std::string&, const std::string&)> done) {
    Engine::HttpRequest request{method, _url + path + ".json", {{"Content-Type", "application/json"}}, std::move(body)};
    if (!_token.empty()) request.headers.push_back({"Authorization", "Bearer " + _token});
    auto operation = Engine::Http::Send(std::move(request));
    // Captures only `done`, so an answer is still delivered after the database object has gone.
    operation->completed.Add([done = std::move(done)](Engine::AsyncOperation& finished) {
        auto& op = static_cast<Engine::HttpOperation&>(finished);
        done(op.succeeded(), op.text(), op.succeeded() ? std::string() : QuillFirebaseAuth::FailureCode(op));
    });
}

void QuillFirebaseRealtimeDB::DownloadLocalisationOverrides(
    const std::string& lngName, std::function<void(const std::string&, const std::string&)> overrideMethod) {
    // A language name with a character outside the allowed set gives an invalid node, and
    // overrideMethod is never called.
    GetChild("dynamic/localization/" + lngName).GetValueOnce([overrideMethod](const nlohmann::ordered_json& value) {
        if (!value.is_object()) return;
        for (const auto& [key, child] : value.items()) {
            // Strings are passed without their quotes; other values go as JSON text, so the number
            // 5 arrives as "5".
            const std::string text = child.is_string() ? child.get<std::string>() : dump(child);
            DebugLog::Log(key + " : " + text);
            if (overrideMethod) overrideMethod(key, text);
        }
    });
}

}  // namespace Quillstone::External
