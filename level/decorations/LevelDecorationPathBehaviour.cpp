#include "level/decorations/LevelDecorationPathBehaviour.h"

#include "engine/GameObject.h"

namespace Game::Level::Components {

std::vector<Engine::Transform*> LevelDecorationPathBehaviour::Waypoints() const {
    std::vector<Engine::Transform*> points;
    for (Engine::Transform* child : transform()->Children())
        if (!child->gameObject()->IsMarkedForDestroy()) points.push_back(child);
    return points;
}

}  // namespace Game::Level::Components
