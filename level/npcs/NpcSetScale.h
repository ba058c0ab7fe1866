#pragma once
// A marker the NPC models carry; it changes nothing.
#include "engine/Component.h"

namespace Game::Level::Components {

class NpcSetScale : public Engine::Component {
public:
    static void RegisterType();

protected:
    void Start() override {}
};

}  // namespace Game::Level::Components
