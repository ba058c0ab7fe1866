/*
 * Finds an object by name across the scenes and copies its world position. Follow keeps what it
 * found in Target and searches again only when that handle is empty; a failed search starts a
 * countdown in _searchWait.
 */
#include "look/room/RoomFocusFollower.h"

#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistration.h"

namespace Game::Look {

namespace {

// Searches depth first, and the first match wins. An inactive object ends its branch, so active
// children below it are not found either.
Engine::GameObject* findActiveNamed(Engine::GameObject* object, const std::string& name) {
    if (!object->activeSelf() || object->IsMarkedForDestroy()) return nullptr;
    if (object->name() == name) return object;
    for (Engine::Transform* child : object->transform()->Children())
        if (Engine::GameObject* found = findActiveNamed(child->gameObject(), name)) return found;
    return nullptr;
}

}  // namespace

void RoomFocusFollower::Follow() {
    if (!Target && !TargetName.empty()) {
        // A scene without the object would otherwise be walked every frame.
        if (_searchWait > 0) {
            --_searchWait;
            return;
        }
        for (Engine::Scene* scene : Engine::Scene::All()) {
            for (Engine::GameObject* root : scene->GetRootGameObjects())
                if (Engine::GameObject* found = findActiveNamed(root, TargetName)) {
                    Target = found;
                    break;
                }
            // The inner break leaves only the loop over the roots, so the scene loop needs its own
            // exit.
            if (Target) break;
        }
        if (!Target) {
            // The next 30 calls only count down, and the 31st searches again.
            _searchWait = 30;
            return;
        }
    }
    if (Engine::GameObject* target = Target.Get()) transform()->SetPosition(target->transform()->position());
}

void RoomFocusFollower::RegisterType() {
    ENGINE_REGISTER_COMPONENT(RoomFocusFollower, "Game.Look.RoomFocusFollower",
                              field("TargetName", &RoomFocusFollower::TargetName), field("Target", &RoomFocusFollower::Target));
}

}  // namespace Game::Look
