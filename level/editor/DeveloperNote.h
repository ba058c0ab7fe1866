#pragma once
// A note a designer leaves in a scene, optionally pointing at an object. Read by people only.
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Transform.h"

class DeveloperNote : public Engine::Component {
public:
    static void RegisterType();
    std::string Text;
    Engine::Handle<Engine::Transform> Target;
};
