/*
 * Holds the process-wide table of component types, indexed by name and by C++ type, and builds a
 * type's full field list from its chain of bases. Add() fills the table, and the Find() calls hand
 * out pointers into it, which stay valid because entries are not removed and the deque does not
 * move them as it grows.
 */
#include "engine/scene/ComponentRegistry.h"

#include <deque>
#include <mutex>
#include <unordered_map>

#include "engine/Component.h"
#include "engine/Log.h"

namespace Engine {
namespace {

struct TypeTable {
    // Recursive because Fields() holds it while Base() calls Find(), which locks it again on the
    // same thread.
    std::recursive_mutex mutex;
    std::deque<ComponentType> types;  // stable addresses
    std::unordered_map<std::string, ComponentType*> byName;
    std::unordered_map<std::type_index, ComponentType*> byType;
};

TypeTable& typeTable() {
    static TypeTable t;
    return t;
}

}  // namespace

const ComponentType* ComponentType::Base() const {
    return base ? ComponentRegistry::Find(*base) : nullptr;
}

const std::vector<const FieldInfo*>& ComponentType::Fields() const {
    std::lock_guard lock(typeTable().mutex);
    if (!_allFields) {
        // Bases may register after their subclasses (static start-up order), so the chain is
        // assembled on first use.
        std::vector<const ComponentType*> chain;
        // The limit of 64 ends the walk should the bases ever form a loop.
        for (const ComponentType* t = this; t != nullptr && chain.size() < 64; t = t->Base()) chain.push_back(t);
        std::vector<const FieldInfo*> all;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            for (const FieldInfo& f : (*it)->ownFields) all.push_back(&f);
        // Kept from here on: a base registered after this first call is not added, so registration
        // has to be finished before fields are asked for.
        _allFields = std::move(all);
    }
    return *_allFields;
}

const FieldInfo* ComponentType::FindField(const std::string& fieldName) const {
    // Later (more derived) registrations win when a name repeats.
    const auto& all = Fields();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->name == fieldName) return *it;
    return nullptr;
}

void ComponentRegistry::Add(ComponentType type) {
    auto& t = typeTable();
    std::lock_guard lock(t.mutex);
    // Checked before the name, so that repeating a registration is silent and only two types
    // claiming one name log an error.
    if (t.byType.count(type.type)) return;
    if (auto it = t.byName.find(type.name); it != t.byName.end()) {
        Log::Error("Component type name \"" + type.name + "\" is registered twice; the second registration is ignored");
        return;
    }
    t.types.push_back(std::move(type));
    // Taken from the deque after the move, so both maps point at the stored entry.
    ComponentType* stored = &t.types.back();
    t.byName[stored->name] = stored;
    t.byType.emplace(stored->type, stored);
}

const ComponentType* ComponentRegistry::Find(const std::string& name) {
    auto& t = typeTable();
    std::lock_guard lock(t.mutex);
    auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
    auto& t = typeTable();
    std::lock_guard lock(t.mutex);
    auto it = t.byType.find(type);
    return it == t.byType.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Of(const Component& component) {
    // Matches the exact dynamic type: an unregistered subclass gives null, not its base's entry.
    return Find(std::type_index(typeid(component)));
}

}  // namespace Engine
