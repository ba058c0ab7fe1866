/*
 * Logs once per component that there is no social service. Awake makes the first InitSDK call and
 * subscribes to pause changes, and each resume calls it again, where _reported stops a second
 * line.
 */
#include "frame/services/adapters/FacebookSdkManager.h"

#include "engine/scene/ComponentRegistration.h"

#include "engine/Application.h"
#include "frame/DebugLog.h"

namespace Game::Services {

void FacebookSdkManager::Awake() {
    InitSDK();
    _pauseToken = Engine::Application::pauseChanged().Add(this, [this](bool paused) {
        if (!paused) InitSDK();
    });
}

// The handler captures this, so it must be removed before the component goes away.
void FacebookSdkManager::OnDestroy() { Engine::Application::pauseChanged().Remove(_pauseToken); }

void FacebookSdkManager::InitSDK() {
    if (_reported) return;
    _reported = true;
    DebugLog::Log("DEBUG - FACEBOOK - no social service on this platform");
}

void FacebookSdkManager::InitCallback() { DebugLog::Log("Failed to Initialize the Facebook SDK"); }

void FacebookSdkManager::RegisterType() {
    ENGINE_REGISTER_COMPONENT(FacebookSdkManager, "FacebookSdkManager");
}

}  // namespace Game::Services
