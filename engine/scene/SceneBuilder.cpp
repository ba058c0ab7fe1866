/*
 * Builds live objects from a scene document and copies live object trees. Build creates the
 * components detached and reads their fields once as a check before it makes an object, so a
 * failure up to that point leaves the scene untouched. It then attaches the components and reads
 * again to fill in object references; DocumentContext serves both passes and changes its answers
 * with the `validating` flag. Copy also works in two passes: it creates the objects and components
 * and records them in CopyContext, then copies the fields through those maps.
 */
#include "engine/scene/SceneBuilder.h"

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/SceneIdentity.h"

namespace Engine {
namespace {

// Every component of the document in file order, in one list: object o's are
// [first[o], first[o + 1]).
struct Owners {
    std::vector<Component*> components;
    // With 2, 0 and 3 components in three objects this is [0, 2, 2, 5], so component 1 of the
    // third object is components[3]. The extra last entry closes the final range.
    std::vector<std::size_t> first;

    Component* At(std::size_t object, std::size_t index) const { return components[first[object] + index]; }
};

// Resolves references against the document: while validating, objects do not exist yet and
// components are the detached instances that will be attached.
class DocumentContext final : public FieldReadContext {
public:
    DocumentContext(const SceneDocument& doc, const Owners& owners)
        : created(doc.objects.size(), nullptr), _doc(doc), _owners(owners) {}

    bool validating = true;
    std::vector<GameObject*> created;  // by document index, once made

    bool Validating() const override { return validating; }

    // The id is checked in both passes, but the first one returns null, so object references stay
    // empty until the fields are read again.
    GameObject* ResolveObject(std::int64_t id) override {
        auto it = _doc.byId.find(id);
        if (it == _doc.byId.end()) throw FieldError("no object with id " + std::to_string(id) + " in this file");
        if (validating) return nullptr;
        return created[it->second];
    }

    // Returns the instance in both passes, because components exist before their objects. `index`
    // counts only components of the named type: for index 1 in [Light, Mesh, Light], the first
    // Light raises seen to 1 and the second one matches.
    Component* ResolveComponent(std::int64_t id, const std::string& typeName, int index) override {
        auto it = _doc.byId.find(id);
        if (it == _doc.byId.end()) throw FieldError("no object with id " + std::to_string(id) + " in this file");
        const ObjectEntry& target = _doc.objects[it->second];
        int seen = 0;
        for (std::size_t i = 0; i < target.components.size(); ++i) {
            if (target.components[i].type->name != typeName) continue;
            if (seen++ == index) return _owners.At(it->second, i);
        }
        std::string which = index > 0 ? "component " + typeName + " #" + std::to_string(index) : "component " + typeName;
        throw FieldError(target.Label() + " has no " + which);
    }

private:
    const SceneDocument& _doc;
    const Owners& _owners;
};

// The built-in kinds whose values cannot name an object or component (lists and records can).
bool holdsNoReferences(const std::string& kind) {
    // These must match the codecs' Kind() texts. A kind missing from the list is merely read
    // twice, but a listed kind that could name an object would keep the null from the first pass.
    static const char* const plain[] = {"boolean", "integer", "float",   "text",    "enumeration", "curve", "template",
                                        "asset",   "colour",  "vector4", "vector3", "vector2",     "rect"};
    for (const char* p : plain)
        if (kind == p) return true;
    return false;
}

std::string componentLabel(const ObjectEntry& object, const ComponentEntry& component) {
    return object.Label() + ", component " + component.type->name;
}

void readFields(const SceneDocument& doc, const Owners& owners, DocumentContext& ctx) {
    // Resolving reads again only what may name an object; the rest is in place since validating.
    const bool resolving = !ctx.validating;
    for (std::size_t o = 0; o < doc.objects.size(); ++o) {
        const ObjectEntry& object = doc.objects[o];
        for (std::size_t c = 0; c < object.components.size(); ++c) {
            const ComponentEntry& entry = object.components[c];
            // Component fields are erased as Component, so the void* has to be made from a
            // Component* and not from a pointer to the derived type, whose address can differ.
            void* owner = static_cast<void*>(owners.At(o, c));
            for (auto it = entry.fields.begin(); it != entry.fields.end(); ++it) {
                const FieldInfo* f = entry.type->FindField(it.key());
                if (f == nullptr)
                    throw SceneLoadError(doc.file, componentLabel(object, entry), it.key(), "unknown field");
                if (resolving && holdsNoReferences(f->kind)) continue;
                try {
                    f->read(owner, it.value(), ctx);
                } catch (FieldError& e) {
                    // Adds the outermost step, so the path leads from the component's field down
                    // to the bad value. Other exceptions carry no path, and the handler below can
                    // give only the field's key.
                    e.PrefixField(it.key());
                    throw SceneLoadError(doc.file, componentLabel(object, entry), e.Path(), e.what());
                } catch (const std::exception& e) {
                    throw SceneLoadError(doc.file, componentLabel(object, entry), it.key(), e.what());
                }
            }
        }
    }
}

void applyTransform(Transform& t, Vector3 position, Vector3 euler, Vector3 scale) {
    t.SetLocalPosition(position);
    t.SetLocalEulerAngles(euler);
    t.SetLocalScale(scale);
}

Vector3 toVector(const std::array<float, 3>& a) { return {a[0], a[1], a[2]}; }

// While copying a live tree: originals inside it map to their copies.
class CopyContext final : public FieldCopyContext {
public:
    std::unordered_map<const GameObject*, GameObject*> objects;
    std::unordered_map<const Component*, Component*> components;

    // An object outside the copied tree is not in the map, so a reference to it keeps pointing to
    // the same object. MapComponent follows the same rule.
    GameObject* MapObject(GameObject* object) override {
        auto it = objects.find(object);
        return it == objects.end() ? object : it->second;
    }
    Component* MapComponent(Component* component) override {
        auto it = components.find(component);
        return it == components.end() ? component : it->second;
    }
};

}  // namespace

SceneBuilder::Result SceneBuilder::Build(const SceneDocument& doc, ObjectBatch& batch, Scene& scene, Transform* parent) {
    // 1. Detached instances of every component, so references can be checked by type.
    std::size_t total = 0;
    for (const ObjectEntry& object : doc.objects) total += object.components.size();
    std::vector<std::unique_ptr<Component>> instances;
    instances.reserve(total);
    Owners owners;
    owners.components.reserve(total);
    owners.first.reserve(doc.objects.size() + 1);
    for (const ObjectEntry& object : doc.objects) {
        // Taken before this object's components are added, so it is the index of the first one. An
        // object without components shares its start with the next object.
        owners.first.push_back(instances.size());
        for (const ComponentEntry& entry : object.components) {
            try {
                instances.push_back(entry.type->create());
            } catch (const std::exception& e) {
                throw SceneLoadError(doc.file, componentLabel(object, entry), "",
                                     std::string("the component could not be created: ") + e.what());
            }
            owners.components.push_back(instances.back().get());
        }
    }
    owners.first.push_back(instances.size());

    // 2. Every field read and checked; nothing exists yet.
    DocumentContext ctx(doc, owners);
    readFields(doc, owners, ctx);

    // 3. The objects, dormant, parents before children, with their components attached.
    Result result;
    result.objects.reserve(doc.objects.size());
    for (std::size_t index : doc.creationOrder) {
        const ObjectEntry& entry = doc.objects[index];
        // creationOrder puts parents first, so `created` already holds the parent here. An entry
        // without a parent goes under the caller's `parent`.
        Transform* under = entry.parent ? ctx.created[doc.byId.at(*entry.parent)]->transform() : parent;
        GameObject* object = batch.Create(entry.name, scene, under);
        object->SetTag(entry.tag);
        object->SetLayer(entry.layer);
        object->SetStatic(entry.isStatic);
        applyTransform(*object->transform(), toVector(entry.position), toVector(entry.rotation), toVector(entry.scale));
        if (!entry.active) object->SetActive(false);
        ctx.created[index] = object;
        result.objects.push_back(object);
        if (!entry.parent) result.roots.push_back(object);
        // Keeps the Euler angles as the document gives them, together with the id, because a
        // rotation can be expressed by more than one set of angles.
        SceneIdentity::Remember(*object, entry.id, toVector(entry.rotation));
        for (std::size_t c = 0; c < entry.components.size(); ++c) {
            // The move below empties this slot, but owners.components still points to the
            // instance, which the second read needs.
            std::unique_ptr<Component>& instance = instances[owners.first[index] + c];
            if (!entry.components[c].enabled) instance->SetEnabled(false);
            object->AddComponent(std::move(instance));
        }
    }

    // 4. The fields again into the same components, now with object references resolved.
    ctx.validating = false;
    readFields(doc, owners, ctx);
    return result;
}

GameObject* SceneBuilder::Copy(const GameObject& original, ObjectBatch& batch, Scene& scene, Transform* parent) {
    // The source tree is listed before anything is created, so a copy placed inside the
    // original is not copied again.
    struct Source {
        const GameObject* object;
        int parent;  // index in `sources`, -1 for the root
    };
    std::vector<Source> sources;
    // A std::function, so that the lambda can call itself. Parents are listed before their
    // children: for A with children B and C, and D under B, the entries are A -1, B 0, D 1, C 0.
    // This is why copies[s.parent] exists when a child is created.
    std::function<void(const GameObject&, int)> list = [&](const GameObject& o, int parentIndex) {
        int index = static_cast<int>(sources.size());
        sources.push_back({&o, parentIndex});
        for (Transform* child : o.transform()->Children()) list(*child->gameObject(), index);
    };
    list(original, -1);

    CopyContext ctx;
    std::vector<std::pair<const Component*, Component*>> pairs;
    std::vector<GameObject*> copies;
    for (const Source& s : sources) {
        const GameObject& source = *s.object;
        Transform* under = s.parent < 0 ? parent : copies[s.parent]->transform();
        GameObject* copy = batch.Create(source.name(), scene, under);
        copies.push_back(copy);
        copy->SetTag(source.tag());
        copy->SetLayer(source.layer());
        copy->SetStatic(source.isStatic());
        const Transform& t = *source.transform();
        copy->transform()->SetLocalPosition(t.localPosition());
        copy->transform()->SetLocalRotation(t.localRotation());
        copy->transform()->SetLocalScale(t.localScale());
        if (!source.activeSelf()) copy->SetActive(false);
        // The remembered Euler angles are passed on only while the original still has the rotation
        // stored with them. After a change they would no longer describe the copied rotation.
        if (auto identity = SceneIdentity::Find(source))
            if (identity->rotation == t.localRotation()) SceneIdentity::Remember(*copy, identity->id, identity->euler);
        ctx.objects[&source] = copy;
        ctx.components[source.transform()] = copy->transform();
        for (const Component* c : source.Components()) {
            // The copy got its own transform from Create, and that one is already mapped above, so
            // the original's is not created a second time.
            if (c == source.transform() || c->IsMarkedForDestroy()) continue;
            const ComponentType* type = ComponentRegistry::Of(*c);
            // An abstract type cannot be instantiated and an unregistered one has no entry to
            // create from. Either is logged and skipped, and the rest of the tree is still copied.
            if (type == nullptr || type->Abstract()) {
                Log::Error("Copy of '" + source.name() + "': component " + c->TypeName() +
                           " is not registered and is left out");
                continue;
            }
            auto fresh = type->create();
            if (!c->enabled()) fresh->SetEnabled(false);
            Component* attached = copy->AddComponent(std::move(fresh));
            ctx.components[c] = attached;
            pairs.emplace_back(c, attached);
        }
    }

    // Runs after the whole tree exists, because a field may refer to an object or component listed
    // later, and a lookup before it is mapped would return the original. `type` is not null here,
    // since only registered components were added to `pairs`.
    for (auto [source, copy] : pairs) {
        const ComponentType* type = ComponentRegistry::Of(*source);
        for (const FieldInfo* f : type->Fields())
            f->copy(static_cast<const void*>(source), static_cast<void*>(copy), ctx);
    }
    // The original was listed first, so the first copy is the root of the new tree.
    return copies.front();
}

}  // namespace Engine
