#pragma once
// The camp scene's manager: takes the AppContext slot when its object is created.
#include "engine/Component.h"

namespace Game::Camp {

class CampManager : public Engine::Component {
protected:
    void Awake() override;
};

}  // namespace Game::Camp
