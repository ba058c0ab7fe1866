#pragma once
// A marker that bobs over its parent and turns a fixed angle every frame (not per second:
// it turns faster at a higher frame rate, as the marker always has).
#include "engine/Component.h"
#include "engine/Math.h"

namespace Game::Look {

class AnimationFloatingMarker : public Engine::Component {
public:
    static void RegisterType();

    // Degrees per frame.
    Engine::Vector3 _rotationVector{0.0f, 1.0f, 0.0f};

protected:
    void Update() override;
};

}  // namespace Game::Look
