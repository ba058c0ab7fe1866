#include "ui/Screens/LoadingScreen.h"

#include "engine/Routine.h"

namespace UI::Screens {

void LoadingScreen::OnInitialized(const std::shared_ptr<Popups::PopupConfig>& config) {
    _config = std::dynamic_pointer_cast<LoadingScreenConfig>(config);
    _instance = this;
    _operationHandle.reset();
    _loadingStarted = false;
    StartRoutine(StartLoading());
}

void LoadingScreen::OnDeinitialized() {
    if (_instance.Get() == this) _instance.Reset();
}

Engine::Routine LoadingScreen::StartLoading() {
    co_await Engine::Wait::Seconds(1.0f);
    _loadingStarted = true;
    // Kept alive across the call: the callback may close this very screen.
    auto config = _config;
    if (config && config->Callback) config->Callback();
}

Engine::Routine LoadingScreen::CloseNextFrame() {
    co_await Engine::Wait::NextFrame();
    ClosePopup();
}

void LoadingScreen::Close() {
    LoadingScreen* open = _instance.Get();
    if (open == nullptr) return;
    _instance.Reset();
    open->StartRoutine(open->CloseNextFrame());
}

void LoadingScreen::SetAsyncOperationHandle(Engine::AsyncOperationPtr handle) {
    if (LoadingScreen* open = _instance.Get()) open->_operationHandle = std::move(handle);
}

float LoadingScreen::RealProgressPercent() const {
    return _operationHandle ? 100.0f * _operationHandle->progress() : 0.0f;
}

}  // namespace UI::Screens
