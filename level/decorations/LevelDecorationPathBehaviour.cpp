/*
 * Collects a path's waypoints from the live hierarchy on each call, so children added, moved or
 * removed count from the next call on.
 */
#include "level/decorations/LevelDecorationPathBehaviour.h"

#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistration.h"

namespace Game::Level::Components {

std::vector<Engine::Transform*> LevelDecorationPathBehaviour::Waypoints() const {
    std::vector<Engine::Transform*> points;
    // A child marked for destruction can still be listed under its parent; leaving it out keeps
    // the path from passing through it.
    for (Engine::Transform* child : transform()->Children())
        if (!child->gameObject()->IsMarkedForDestroy()) points.push_back(child);
    return points;
}

void LevelDecorationPathBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(LevelDecorationPathBehaviour, "Game.Level.Components.LevelDecorationPathBehaviour",
                              field("Speed", &LevelDecorationPathBehaviour::Speed));
}

}  // namespace Game::Level::Components
