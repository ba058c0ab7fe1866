/*
 * Checks and takes apart the JSON form of object and component references, and writes component
 * references back. ReadRefId must accept a value before ComponentRefType and ComponentRefIndex
 * read it, since they do not repeat its checks.
 */
#include "engine/Guard.h"
#include "engine/scene/ComponentRegistration.h"

namespace Engine {
namespace FieldDetail {

std::int64_t ReadRefId(const Json& j, const char* expected, bool allowComponent) {
    if (!j.is_object() || !j.contains("ref") || !j["ref"].is_number_integer()) Mismatch(expected, j);
    // Extra keys are refused, so a component reference cannot pass where an object reference is
    // expected.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        bool known = key == "ref" || (allowComponent && (key == "component" || key == "index"));
        if (!known) Mismatch(expected, j);
    }
    if (allowComponent) {
        if (!j.contains("component") || !j["component"].is_string())
            throw FieldError("a component reference needs \"component\": the type name");
        if (j.contains("index") && (!j["index"].is_number_integer() || j["index"].get<std::int64_t>() < 0))
            throw FieldError("a component reference's \"index\" must be a non-negative integer");
    }
    return j["ref"].get<std::int64_t>();
}

std::string ComponentRefType(const Json& j) { return j["component"].get<std::string>(); }

int ComponentRefIndex(const Json& j) { return j.contains("index") ? j["index"].get<int>() : 0; }

void WrongComponentType(const Component* found, const char* wanted) {
    const ComponentType* type = ComponentRegistry::Of(*found);
    throw FieldError("component " + (type ? type->name : found->TypeName()) + " is not a " + DemangledName(wanted));
}

// Gives null when the reference cannot be expressed: no component, an unregistered type, no owner,
// or an owner without an id in ctx.
Json WriteComponentRef(const Component* component, FieldWriteContext& ctx) {
    if (component == nullptr) return nullptr;
    const ComponentType* type = ComponentRegistry::Of(*component);
    GameObject* owner = component->gameObject();
    if (type == nullptr || owner == nullptr) return nullptr;
    auto id = ctx.ObjectId(owner);
    if (!id) return nullptr;
    int index = 0;
    // Counts earlier components of the same dynamic type. In [A, B, A] the last A gets index 1;
    // index 0 is left out and read back as the default.
    for (const Component* c : owner->Components()) {
        if (c == component) break;
        if (typeid(*c) == typeid(*component)) ++index;
    }
    Json j{{"ref", *id}, {"component", type->name}};
    if (index > 0) j["index"] = index;
    return j;
}

}  // namespace FieldDetail
}  // namespace Engine
