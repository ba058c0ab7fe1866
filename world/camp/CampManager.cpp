/*
 * Publishes the camp manager through AppContext and gives the UI function links that lead back to
 * it.
 */
#include "world/camp/CampManager.h"

#include "engine/scene/ComponentRegistration.h"

#include "frame/AppContext.h"
#include "gamestate/commands/camp/CampCommands.h"
#include "ui/Tutorial/TutorialScreen.h"
#include "world/camp/CampCamera.h"

namespace Game::Camp {

void CampManager::Awake() { AppContext::CampManager = this; }

void CampManager::OnEnable() {
    // The visit is recorded only when models exist, but the tutorial is told either way.
    if (AppContext::Models) Commands::Camp::CampVisitedCommand();
    UI::Tutorial::TutorialScreen::OnCampVisited();
}

void CampManager::RegisterType() {
    ENGINE_REGISTER_COMPONENT(CampManager, "Game.Camp.CampManager", field("CampCamera", &CampManager::CampCamera));
    InstallSceneLinks();
}

void CampManager::InstallSceneLinks() {
    // The links look the manager up on each call, so they follow a replaced manager and give null
    // or do nothing without one.
    CampSceneLinks::Events = []() -> CampManagerEvent* {
        CampManager* manager = AppContext::CampManager.Get();
        return manager ? &manager->Events : nullptr;
    };
    CampSceneLinks::ZoomOut = [] {
        CampManager* manager = AppContext::CampManager.Get();
        if (Game::Camp::CampCamera* camera = manager ? manager->CampCamera.Get() : nullptr) camera->ZoomOut();
    };
}

}  // namespace Game::Camp
