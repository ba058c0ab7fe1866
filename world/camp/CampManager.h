#pragma once
// The camp scene's manager: takes the AppContext slot when its object is created, and marks
// the camp as visited each time it becomes active.
#include "engine/Component.h"

namespace Game::Camp {

class CampManager : public Engine::Component {
public:
    static void RegisterType();
protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace Game::Camp
