#pragma once
// The root of a level effect template (what a spawn-effect level action copies). The base
// does nothing itself.
#include "engine/Component.h"

namespace Game::Look {

class EffectBase : public Engine::Component {
public:
    static void RegisterType();
};

}  // namespace Game::Look
