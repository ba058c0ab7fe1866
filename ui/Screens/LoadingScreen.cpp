/*
 * Resets its counters on opening, waits a second, then runs the configured callback while Update
 * drives the spinner, the percentage and the tips. The static _instance handle ties this together:
 * OnInitialized sets it, and the static calls reach the open screen through it. A load handed over
 * with SetAsyncOperationHandle supplies real progress, which competes with a simulated percentage.
 * Close empties the handle at once and closes the screen a frame later.
 */
#include "ui/Screens/LoadingScreen.h"

#include <algorithm>

#include "engine/Numbers.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "gamestate/definitions/Definitions.h"

namespace UI::Screens {

void LoadingScreen::OnInitialized(const std::shared_ptr<Popups::PopupConfig>& config) {
    _config = std::dynamic_pointer_cast<LoadingScreenConfig>(config);
    _instance = this;
    _operationHandle.reset();
    _loadingStarted = false;
    if (LoadingPercents) LoadingPercents->text.clear();
    if (LoadingProgressBar) LoadingProgressBar->SetValue(0.0f);
    _nextPercentTime = _firstPercentTime;
    _timer = 0.0f;
    _currentPercent = 0.0f;
    _timerToNextLoadingText = 0.0f;
    StartRoutine(StartLoading());
    ShowTip(_loadingTextId);
}

void LoadingScreen::OnDeinitialized() {
    // Close may have emptied the handle already and another screen may have registered since, so a
    // screen clears only its own registration.
    if (_instance.Get() == this) _instance.Reset();
}

void LoadingScreen::ShowTip(int id) {
    if (LoadingText && AppContext::Definitions) LoadingText->text = AppContext::Definitions->GetLoadingText(id).Text;
}

Engine::Routine LoadingScreen::StartLoading() {
    co_await Engine::Wait::Seconds(1.0f);
    _startTime = Engine::Time::realtimeSinceStartup;
    _loadingStarted = true;
    // Kept alive across the call: the callback may close this very screen.
    auto config = _config;
    if (config && config->Callback) config->Callback();
}

void LoadingScreen::Update() {
    if (!_loadingStarted) return;
    const float dt = Engine::Time::deltaTime;
    if (LoadingImage) {
        Engine::Transform* spinner = LoadingImage->transform();
        spinner->SetLocalEulerAngles(spinner->localEulerAngles() + Engine::Vector3{0, 0, RotationSpeed * dt});
    }
    _timer += dt;
    // The steps slow down: the first percent takes 0.1 s, the second 0.1085 s, the third about
    // 0.118 s. One frame adds at most one percent, and the clamp holds the value at 100.
    if (_timer >= _nextPercentTime) {
        _timer = 0.0f;
        _nextPercentTime *= _nextPercentTimeMultiplier;
        _currentPercent = std::clamp(_currentPercent + 1.0f, 0.0f, 100.0f);
    }
    const float shown = ShownPercent();
    if (LoadingPercents) {
        std::string text = Engine::Numbers::Format(static_cast<std::int64_t>(Engine::Mathf::RoundHalfEven(shown))) + "%";
        if (Constants::DEVELOPER_MODE)
            text += " (" +
                    Engine::Numbers::Format(static_cast<std::int64_t>(
                        Engine::Mathf::RoundHalfEven(static_cast<float>(Engine::Time::realtimeSinceStartup - _startTime)))) +
                    "s)";
        LoadingPercents->text = text;
    }
    if (LoadingProgressBar) LoadingProgressBar->SetValue(shown * 0.01f);

    _timerToNextLoadingText += dt;
    if (_timerToNextLoadingText >= 5.0f) {
        ShowTip(_loadingTextId);
        ++_loadingTextId;
        // Ids run from 1 to the count: with 3 texts, id 3 is followed by 4, which turns back into
        // 1.
        if (AppContext::Definitions && _loadingTextId > AppContext::Definitions->GetLoadingTextCount()) _loadingTextId = 1;
        _timerToNextLoadingText = 0.0f;
    }
}

float LoadingScreen::ShownPercent() const {
    const float real = RealProgressPercent();
    // A real value below 51 counts as 0, and then the larger one wins. Real 40 with simulated 12
    // shows 12, real 60 with simulated 12 shows 60, and real 60 with simulated 70 shows 70.
    return std::max(real >= 51.0f ? real : 0.0f, _currentPercent);
}

Engine::Routine LoadingScreen::CloseNextFrame() {
    co_await Engine::Wait::NextFrame();
    ClosePopup();
}

void LoadingScreen::Close() {
    LoadingScreen* open = _instance.Get();
    if (open == nullptr) return;
    // Emptied before the routine starts, so a second Close finds nothing and cannot start another
    // one.
    _instance.Reset();
    open->StartRoutine(open->CloseNextFrame());
}

void LoadingScreen::SetAsyncOperationHandle(Engine::AsyncOperationPtr handle) {
    if (LoadingScreen* open = _instance.Get()) open->_operationHandle = std::move(handle);
}

float LoadingScreen::RealProgressPercent() const {
    return _operationHandle ? 100.0f * _operationHandle->progress() : 0.0f;
}

void LoadingScreen::RegisterType() {
    using Popups::PopupBase;
    ENGINE_REGISTER_DERIVED_COMPONENT(LoadingScreen, PopupBase, "UI.Screens.LoadingScreen",
                                      field("LoadingPercents", &LoadingScreen::LoadingPercents),
                                      field("LoadingProgressBar", &LoadingScreen::LoadingProgressBar),
                                      field("LoadingText", &LoadingScreen::LoadingText),
                                      field("LoadingImage", &LoadingScreen::LoadingImage),
                                      field("RotationSpeed", &LoadingScreen::RotationSpeed));
}

}  // namespace UI::Screens
