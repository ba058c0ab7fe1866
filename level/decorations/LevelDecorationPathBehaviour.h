#pragma once
// A path for a decoration's state: the direct children of its object are the waypoints, in
// child order; `Speed` is seconds per world unit of path length.
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

namespace Game::Level::Components {

class LevelDecorationPathBehaviour : public Engine::Component {
public:
    static void RegisterType();

    float Speed = 0.5f;

    std::vector<Engine::Transform*> Waypoints() const;
};

}  // namespace Game::Level::Components
