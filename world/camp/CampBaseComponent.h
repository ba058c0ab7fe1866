#pragma once
// The base of every tappable camp building: its collider, the close-up camera position and
// the point that camera looks at, and its reaction to a tap.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace Engine {
class BoxCollider;
}

namespace Game::Camp {

class CampBaseComponent : public Engine::Component {
public:
    Engine::Handle<Engine::BoxCollider> Collider;
    Engine::Handle<Engine::GameObject> CameraZoomSlot;
    Engine::Handle<Engine::GameObject> CameraZoomTarget;

    virtual bool CanIZoomIn() { return true; }
    // Every concrete building overrides it; the base throws.
    virtual void OnClick();
    virtual void Init() {}
    virtual void Deinit() {}

    static void RegisterType();

protected:
    void Start() override { Init(); }
    void OnDestroy() override { Deinit(); }
};

}  // namespace Game::Camp
