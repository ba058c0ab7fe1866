#pragma once
// A scene event's way into the room look: an animation event "RoomLookCue" on this object
// starts the master room module's lighting and ambient transitions toward the values set here.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace Game::Look {

class RoomLookCue : public Engine::Component {
public:
    static void RegisterType();

    float LightingMultiply = 1;
    Engine::Color AmbientColor{0.5f, 0.5f, 0.5f, 1};
    float Duration = 1;

    // The argument is the animation event's and is not used.
    void StartCue(int);

    std::string TypeName() const override { return "RoomLookCue"; }
};

}  // namespace Game::Look
