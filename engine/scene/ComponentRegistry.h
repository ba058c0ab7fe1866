#pragma once
// The registered component types, by type name and by C++ type. One registration per type
// (ENGINE_REGISTER_COMPONENT, in ComponentRegistration.h) drives loading, copying and dumps.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/scene/Fields.h"

namespace Engine {

class GameObject;
class Component;

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    // The registered base whose fields this type inherits, if any.
    std::optional<std::type_index> base;
    // Fields declared by this registration; their owner travels as Component*.
    std::vector<FieldInfo> ownFields;
    // A fresh, detached instance; empty for abstract types. Loading reads the fields into it
    // before it is attached, so a bad file leaves nothing behind.
    std::function<std::unique_ptr<Component>()> create;

    bool Abstract() const { return !create; }
    // Base fields first, then own ones.
    const std::vector<const FieldInfo*>& Fields() const;
    const FieldInfo* FindField(const std::string& fieldName) const;
    const ComponentType* Base() const;

private:
    mutable std::optional<std::vector<const FieldInfo*>> _allFields;
};

class ComponentRegistry {
public:
    // Registering the same C++ type again is ignored (a registration seen by several files);
    // a name already taken by another type is refused with an error line.
    static void Add(ComponentType type);
    static const ComponentType* Find(const std::string& name);
    static const ComponentType* Find(std::type_index type);
    // The registration of the component's dynamic type; null when unregistered.
    static const ComponentType* Of(const Component& component);
};

}  // namespace Engine
