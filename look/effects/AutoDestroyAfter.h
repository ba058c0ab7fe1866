#pragma once
// Removes its object a fixed time after the object woke: for markers that nothing else removes,
// such as the one showing that a block cannot be held from where the character stands.
#include "engine/Component.h"

namespace Game::Look {

class AutoDestroyAfter : public Engine::Component {
public:
    static void RegisterType();

    float Seconds = 1.0f;

protected:
    void Update() override;

private:
    float _elapsed = 0.0f;
};

}  // namespace Game::Look
