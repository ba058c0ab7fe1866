/*
 * Ties the ad manager's life to a scene object: it is created and published at start, then
 * unpublished and freed on destruction, with pause changes forwarded in between.
 */
#include "gamestate/services/ads/AdManagerBehaviour.h"

#include "engine/scene/ComponentRegistration.h"

#include "engine/Application.h"
#include "frame/AppContext.h"

namespace Ads {

void AdManagerBehaviour::Start() {
    _manager = std::make_unique<IronSourceAdManager>();
    AppContext::AdManager = _manager.get();
    _manager->Init();
    _pauseToken = Engine::Application::pauseChanged().Add(this, [](bool paused) {
        // Reads the slot at each pause change instead of capturing the manager, so an emptied slot
        // is skipped.
        if (AppContext::AdManager) AppContext::AdManager->OnPauseChanged(paused);
    });
}

void AdManagerBehaviour::OnDestroy() {
    Engine::Application::pauseChanged().Remove(_pauseToken);
    // The slot points at what this object owns: it must not outlive it.
    if (AppContext::AdManager == _manager.get()) AppContext::AdManager = nullptr;
    _manager.reset();
}

void AdManagerBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(AdManagerBehaviour, "AdManagerBehaviour");
}

}  // namespace Ads
