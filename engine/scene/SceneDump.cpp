/*
 * Writes a live scene, or one object with its subtree, as JSON in the layout of the scene files.
 * writeTrees first walks the trees and gives every object an id, and only then writes the objects,
 * since a component field may refer to an object further down the list. SceneIdentity supplies the
 * ids and Euler angles to reuse where they still hold.
 */
#include "engine/scene/SceneDump.h"

#include <cmath>
#include <functional>
#include <set>
#include <unordered_map>

#include "engine/GameObject.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/SceneIdentity.h"

namespace Engine {
namespace {

using Json = nlohmann::json;

// Holds the ids of the objects in this dump only. For an object outside it ObjectId gives no
// value, so ids must be complete before the first field is written.
class IdContext final : public FieldWriteContext {
public:
    std::unordered_map<const GameObject*, std::int64_t> ids;
    std::optional<std::int64_t> ObjectId(const GameObject* object) override {
        auto it = ids.find(object);
        if (it == ids.end()) return std::nullopt;
        return it->second;
    }
};

Json vector3(Vector3 v) {
    return Json::array({FieldDetail::FloatJson(v.x, true), FieldDetail::FloatJson(v.y, true),
                        FieldDetail::FloatJson(v.z, true)});
}

// Angles recovered from a rotation carry float noise (89.99999); four decimals are plenty.
Vector3 tidyEuler(Vector3 e) {
    // Rounds to four decimals: 89.99999 becomes 90. A result of 360 wraps to 0, as for 359.99997,
    // and the comparison with 0 replaces a negative zero by a plain one.
    auto tidy = [](float v) {
        float r = static_cast<float>(std::nearbyint(static_cast<double>(v) * 1e4) / 1e4);
        return r >= 360.0f ? r - 360.0f : (r == 0.0f ? 0.0f : r);
    };
    return {tidy(e.x), tidy(e.y), tidy(e.z)};
}

Json writeObject(const GameObject& o, IdContext& ctx) {
    Json j;
    j["id"] = ctx.ids.at(&o);
    j["name"] = o.name();
    // When a subtree is dumped, its top object may have a parent outside the dump; the key is then
    // left out, and the object reads back as a root.
    if (Transform* parent = o.transform()->parent())
        if (auto id = ctx.ObjectId(parent->gameObject())) j["parent"] = *id;
    j["active"] = o.activeSelf();
    j["tag"] = o.tag();
    j["layer"] = o.layer();
    j["static"] = o.isStatic();
    const Transform& t = *o.transform();
    Vector3 euler = tidyEuler(t.localEulerAngles());
    // Several Euler triples describe the same rotation, so the stored angles are written as long
    // as the rotation still equals the stored one.
    if (auto identity = SceneIdentity::Find(o); identity && identity->rotation == t.localRotation())
        euler = identity->euler;
    j["transform"] = {{"position", vector3(t.localPosition())}, {"rotation", vector3(euler)},
                      {"scale", vector3(t.localScale())}};
    Json components = Json::array();
    for (const Component* c : o.Components()) {
        // The transform already has its own key above.
        if (c == o.transform() || c->IsMarkedForDestroy()) continue;
        const ComponentType* type = ComponentRegistry::Of(*c);
        if (type == nullptr) {
            Log::Warning("Dump of '" + o.name() + "': component " + c->TypeName() + " is not registered and is left out");
            continue;
        }
        Json fields = Json::object();
        // The writer receives the address of the Component part as a void pointer, so it must cast
        // back to Component before going to a derived type.
        for (const FieldInfo* f : type->Fields()) fields[f->name] = f->write(static_cast<const void*>(c), ctx);
        components.push_back({{"type", type->name}, {"enabled", c->enabled()}, {"fields", std::move(fields)}});
    }
    j["components"] = std::move(components);
    return j;
}

Json writeTrees(const std::vector<const GameObject*>& roots) {
    std::vector<const GameObject*> order;
    std::function<void(const GameObject&)> visit = [&](const GameObject& o) {
        order.push_back(&o);
        for (Transform* child : o.transform()->Children()) visit(*child->gameObject());
    };
    for (const GameObject* r : roots) visit(*r);

    // Ids from the file where they are still unique, fresh ones after the largest otherwise.
    IdContext ctx;
    std::set<std::int64_t> used;
    std::int64_t largest = 0;
    std::vector<const GameObject*> fresh;
    // Objects with ids 5, 5 and none: the first keeps 5, the others go to fresh and get 6 and 7.
    // Fresh ids are handed out after the loop, because only then is the largest one known.
    for (const GameObject* o : order) {
        auto identity = SceneIdentity::Find(*o);
        if (identity && used.insert(identity->id).second) {
            ctx.ids[o] = identity->id;
            largest = std::max(largest, identity->id);
        } else {
            fresh.push_back(o);
        }
    }
    for (const GameObject* o : fresh) ctx.ids[o] = ++largest;

    Json objects = Json::array();
    for (const GameObject* o : order) objects.push_back(writeObject(*o, ctx));
    return Json{{"objects", std::move(objects)}};
}

}  // namespace

Json SceneDump::Write(const Scene& scene) {
    std::vector<const GameObject*> roots;
    for (GameObject* r : scene.GetRootGameObjects()) roots.push_back(r);
    return writeTrees(roots);
}

Json SceneDump::Write(const GameObject& root) { return writeTrees({&root}); }

std::string SceneDump::Text(const Json& dump) { return JsonText::Dump(dump, 2); }

}  // namespace Engine
