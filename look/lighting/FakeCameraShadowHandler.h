#pragma once
// Authoring only: the scene view turns the projection pivot with the light pivot; nothing runs
// while the game plays.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace Game::Look {

class FakeCameraShadowHandler : public Engine::Component {
public:
    static void RegisterType();

    Engine::Handle<Engine::GameObject> ProjectionPivot, LightPivot;

    std::string TypeName() const override { return "FakeCameraShadowHandler"; }
};

}  // namespace Game::Look
