#include "level/components/LevelEntranceBehaviour.h"

#include "frame/AppContext.h"
#include "level/core/LevelManager.h"

namespace Game::Level::Components {

void LevelEntranceBehaviour::Init() {
    LevelBaseComponentBehaviour::Init();
    if (auto* hub = AppContext::LevelManager.Get()) hub->RegisterEntrance(this);
}

}  // namespace Game::Level::Components
