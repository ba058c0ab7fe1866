/*
 * Connects component types and their reference fields to the registry. The FieldCodec
 * specialisations read, write and copy handles to objects, transforms and components, leaving it
 * to the context they are given to turn ids into pointers and back. The register templates collect
 * a type's name, base, fields and factory into a ComponentType and pass it to
 * ComponentRegistry::Add(), and the macros wrap that call in a static so that it runs once.
 */
#pragma once
// Registering a component type and its designer-set fields, once per type:
//
//   ENGINE_REGISTER_COMPONENT(MyBehaviour, "Game.Level.Components.MyBehaviour",
//                             field("UID", &MyBehaviour::UID), field("Target", &MyBehaviour::Target));
//   ENGINE_REGISTER_DERIVED_COMPONENT(MyDoor, MyBehaviour, "Game.Level.Components.MyDoor",
//                                     field("Opened", &MyDoor::Opened));  // inherits UID, Target
//
// A registration is a statement run at boot, not a static initialiser: the engine's are in
// RegisterEngineComponentTypes(); a game type's sits in its class's own file and the game calls
// it when it boots. Reference fields are Handle<GameObject>,
// Handle<Transform> and Handle<T> for a component type T (base types find subclasses).
#include <memory>
#include <type_traits>
#include <typeindex>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"

namespace Engine {

namespace FieldDetail {

// The object and transform codecs pass false for allowComponent; the component codec passes true,
// because its JSON carries a component name beside the id.
std::int64_t ReadRefId(const Json& j, const char* expected, bool allowComponent);
// {"ref": id, "component": name[, "index": n]} for a component, or null outside what is written.
Json WriteComponentRef(const Component* component, FieldWriteContext& ctx);
std::string ComponentRefType(const Json& j);
int ComponentRefIndex(const Json& j);
// Must not return: the component codec stores the cast pointer right after this check and relies
// on a mismatch having left by then.
[[noreturn]] void WrongComponentType(const Component* found, const char* wanted);

}  // namespace FieldDetail

template <>
struct FieldCodec<Handle<GameObject>> {
    static const char* Kind() { return "object reference"; }
    static void Read(const Json& j, Handle<GameObject>& out, FieldReadContext& ctx) {
        if (j.is_null()) {
            out.Reset();
            return;
        }
        out = Handle<GameObject>(ctx.ResolveObject(FieldDetail::ReadRefId(j, "an object reference {\"ref\": id} or null", false)));
    }
    static Json Write(const Handle<GameObject>& v, FieldWriteContext& ctx) {
        GameObject* o = v.Get();
        if (o == nullptr) return nullptr;
        auto id = ctx.ObjectId(o);
        return id ? Json{{"ref", *id}} : Json(nullptr);
    }
    static void Copy(const Handle<GameObject>& s, Handle<GameObject>& t, FieldCopyContext& ctx) {
        GameObject* o = s.Get();
        t = o ? Handle<GameObject>(ctx.MapObject(o)) : Handle<GameObject>();
    }
};

// A transform is written as the id of its object and found again through that object, so its JSON
// has the same {"ref": id} form as an object reference.
template <>
struct FieldCodec<Handle<Transform>> {
    static const char* Kind() { return "transform reference"; }
    static void Read(const Json& j, Handle<Transform>& out, FieldReadContext& ctx) {
        if (j.is_null()) {
            out.Reset();
            return;
        }
        GameObject* o = ctx.ResolveObject(FieldDetail::ReadRefId(j, "a transform reference {\"ref\": id} or null", false));
        out = o ? Handle<Transform>(o->transform()) : Handle<Transform>();
    }
    static Json Write(const Handle<Transform>& v, FieldWriteContext& ctx) {
        Transform* t = v.Get();
        if (t == nullptr) return nullptr;
        auto id = ctx.ObjectId(t->gameObject());
        return id ? Json{{"ref", *id}} : Json(nullptr);
    }
    static void Copy(const Handle<Transform>& s, Handle<Transform>& t, FieldCopyContext& ctx) {
        Transform* source = s.Get();
        if (source == nullptr) {
            t.Reset();
            return;
        }
        // Maps the owning object, then takes the transform of what comes back. For an object
        // outside the copied tree that is the source transform itself.
        GameObject* o = ctx.MapObject(source->gameObject());
        t = Handle<Transform>(o ? o->transform() : nullptr);
    }
};

// Transform is left out because its references are plain object ids, handled above. T must be a
// complete type wherever this is instantiated, since is_base_of and dynamic_cast both need its
// definition.
template <class T>
struct FieldCodec<Handle<T>, std::enable_if_t<std::is_base_of_v<Component, T> && !std::is_same_v<T, Transform>>> {
    static const char* Kind() { return "component reference"; }
    static void Read(const Json& j, Handle<T>& out, FieldReadContext& ctx) {
        if (j.is_null()) {
            out.Reset();
            return;
        }
        std::int64_t id = FieldDetail::ReadRefId(j, "a component reference {\"ref\": id, \"component\": type} or null", true);
        Component* c = ctx.ResolveComponent(id, FieldDetail::ComponentRefType(j), FieldDetail::ComponentRefIndex(j));
        T* typed = dynamic_cast<T*>(c);
        // A null c gives an empty handle, but a component that exists and is not a T is an error.
        // The JSON names the component's own registered type, so a handle to a base type accepts
        // the name of a subclass, and the cast checks that the two fit.
        if (c != nullptr && typed == nullptr) FieldDetail::WrongComponentType(c, typeid(T).name());
        out = Handle<T>(typed);
    }
    static Json Write(const Handle<T>& v, FieldWriteContext& ctx) { return FieldDetail::WriteComponentRef(v.Get(), ctx); }
    static void Copy(const Handle<T>& s, Handle<T>& t, FieldCopyContext& ctx) {
        T* source = s.Get();
        // MapComponent() returns a plain Component*, so the type is recovered with a checked cast;
        // a null result gives an empty handle.
        t = source ? Handle<T>(dynamic_cast<T*>(ctx.MapComponent(source))) : Handle<T>();
    }
};

// Builds the whole ComponentType before handing it to the registry. The fold adds the specs from
// left to right, so the fields keep the order in which they were passed.
template <class T, class... Specs>
bool RegisterComponent(const char* name, std::optional<std::type_index> base, Specs... specs) {
    static_assert(std::is_base_of_v<Component, T> && !std::is_same_v<T, Transform>,
                  "only components register here");
    ComponentType type;
    type.name = name;
    type.type = typeid(T);
    type.base = base;
    (type.ownFields.push_back(MakeField<Component, T>(specs)), ...);
    // Without create, Abstract() reports true. That covers concrete types that have no default
    // constructor as well as truly abstract ones.
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        type.create = [] { return std::unique_ptr<Component>(NewComponent<T>()); };
    }
    ComponentRegistry::Add(std::move(type));
    // True even when the registry ignored the entry; the value gives the macros' static something
    // to hold.
    return true;
}

// The base goes in as a type_index and is looked up later, so it need not be registered before the
// derived type.
template <class T, class Base, class... Specs>
bool RegisterDerivedComponent(const char* name, Specs... specs) {
    static_assert(std::is_base_of_v<Base, T>, "the base must be a base of the type");
    return RegisterComponent<T>(name, std::type_index(typeid(Base)), specs...);
}

// The lambda runs when the static is initialised; in a function body that is the first time
// control passes the line. __LINE__ makes the variable's name unique, so two registrations in one
// scope need separate lines. __VA_OPT__ drops the comma when no fields are given.
#define ENGINE_REGISTER_COMPONENT(TYPE, NAME, ...)                                             \
    [[maybe_unused]] static const bool ENGINE_CONCAT(engineComponentRegistered_, __LINE__) = [] { \
        using ::Engine::field;                                                                 \
        return ::Engine::RegisterComponent<TYPE>(NAME, std::nullopt __VA_OPT__(, ) __VA_ARGS__); \
    }()

// BASE should be the nearest registered base: the field chain ends at a type the registry cannot
// find, and the fields of the types above it would be left out.
#define ENGINE_REGISTER_DERIVED_COMPONENT(TYPE, BASE, NAME, ...)                                 \
    [[maybe_unused]] static const bool ENGINE_CONCAT(engineComponentRegistered_, __LINE__) = [] { \
        using ::Engine::field;                                                                   \
        return ::Engine::RegisterDerivedComponent<TYPE, BASE>(NAME __VA_OPT__(, ) __VA_ARGS__);  \
    }()

}  // namespace Engine
