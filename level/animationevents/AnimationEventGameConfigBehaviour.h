#pragma once
// Animation events that switch the fast game speed the player model reads.
#include "engine/Component.h"

namespace Game::Level::AnimationEvents {

class AnimationEventGameConfigBehaviour : public Engine::Component {
public:
    static void RegisterType();

    void SpeedGameTurnOn();
    void SpeedGameTurnOff();
};

}  // namespace Game::Level::AnimationEvents
