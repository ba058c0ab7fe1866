#pragma once
// A custom animation of the scenery that runs between a start and an end state; the water
// decoration drives them. The scenery's own animations derive from it.
#include "engine/Component.h"

namespace Game::Level::Components {

class AssetCustomAnimationBase : public Engine::Component {
public:
    static void RegisterType();

    virtual void SetToStartState() {}
    virtual void SetToEndState() {}
    virtual void PlayForward() {}
    virtual void PlayReverse() {}
};

}  // namespace Game::Level::Components
