#include "engine/scene/SceneIdentity.h"

#include <unordered_map>

#include "engine/GameObject.h"

namespace Engine {
namespace {

struct Record {
    Handle<GameObject> object;  // tells a live entry from one whose address was reused
    std::int64_t id = 0;
    Vector3 euler;  // the rotation it gave is worked out when asked for: loads are the hot path
};

struct IdentityTable {
    std::unordered_map<const GameObject*, Record> records;
    std::size_t pruneAt = 1024;
};

IdentityTable& identityTable() {
    static IdentityTable t;
    return t;
}

void prune(IdentityTable& t) {
    for (auto it = t.records.begin(); it != t.records.end();)
        it = it->second.object.Get() == nullptr ? t.records.erase(it) : std::next(it);
    t.pruneAt = std::max<std::size_t>(1024, t.records.size() * 2);
}

}  // namespace

void SceneIdentity::Remember(GameObject& object, std::int64_t id, Vector3 euler) {
    IdentityTable& t = identityTable();
    if (t.records.size() >= t.pruneAt) prune(t);
    t.records[&object] = Record{Handle<GameObject>(&object), id, euler};
}

std::optional<SceneIdentity::Entry> SceneIdentity::Find(const GameObject& object) {
    IdentityTable& t = identityTable();
    auto it = t.records.find(&object);
    if (it == t.records.end()) return std::nullopt;
    if (it->second.object.Get() != &object) {
        t.records.erase(it);
        return std::nullopt;
    }
    return Entry{it->second.id, it->second.euler, Quaternion::Euler(it->second.euler)};
}

void SceneIdentity::Clear() { identityTable().records.clear(); }

}  // namespace Engine
