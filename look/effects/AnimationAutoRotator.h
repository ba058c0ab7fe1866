#pragma once
// Spins its object steadily about its own axes.
#include "engine/Component.h"
#include "engine/Math.h"

namespace Game::Look {

class AnimationAutoRotator : public Engine::Component {
public:
    static void RegisterType();

    bool UpdateInEditor = false;
    // Degrees, times Speed, per second.
    Engine::Vector3 RotationOffset;
    float Speed = 0.0f;

protected:
    void Update() override;
};

}  // namespace Game::Look
