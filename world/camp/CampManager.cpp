#include "world/camp/CampManager.h"

#include "engine/scene/ComponentRegistration.h"

#include "frame/AppContext.h"
#include "gamestate/commands/camp/CampCommands.h"

namespace Game::Camp {

void CampManager::Awake() { AppContext::CampManager = this; }

// The tutorial's camp-visited notice comes with the tutorial.
void CampManager::OnEnable() {
    if (AppContext::Models) Commands::Camp::CampVisitedCommand();
}

void CampManager::RegisterType() {
    ENGINE_REGISTER_COMPONENT(CampManager, "Game.Camp.CampManager");
}

}  // namespace Game::Camp
