#include "ui/Screens/IntroScreen.h"

#include "engine/Input.h"
#include "engine/scene/SceneManager.h"
#include "frame/AppContext.h"
#include "frame/Constants.h"

namespace UI::Screens {

void IntroScreen::Update() {
    if (IsOpen() && !_started && Engine::Input::PointerUp()) OnStartButton();
}

void IntroScreen::OnStartButton() {
    if (!IsOpen() || _started) return;
    _started = true;
    AppContext::StartGameLevel(Constants::GetFirstLevel(), false, -1);
    _sceneLoadedToken = Engine::SceneManager::sceneLoaded.Add(this, [this](Engine::Scene*) {
        StopWaitingForScene();
        Deinit();
    });
}

void IntroScreen::StopWaitingForScene() {
    if (_sceneLoadedToken != 0) Engine::SceneManager::sceneLoaded.Remove(_sceneLoadedToken);
    _sceneLoadedToken = 0;
}

void IntroScreen::OnDeinitialized() { StopWaitingForScene(); }

void IntroScreen::OnDestroy() {
    StopWaitingForScene();
    PopupBase::OnDestroy();
}

}  // namespace UI::Screens
