#pragma once
// The screen that covers every scene switch. It waits one second after opening, then runs
// the switch's callback once and shows a spinner, a percentage (simulated, or the real load
// progress once that passes half), a progress bar and tips that change every five seconds,
// until the scene side closes it.
#include <functional>
#include <memory>

#include "engine/AsyncOperation.h"
#include "engine/Handle.h"
#include "ui/Popups/PopupBase.h"

namespace Engine {
class Image;
class Slider;
class Text;
}  // namespace Engine

namespace UI::Screens {

class LoadingScreenConfig : public Popups::PopupConfig {
public:
    explicit LoadingScreenConfig(std::function<void()> callback) : Callback(std::move(callback)) {}

    std::function<void()> Callback;
};

class LoadingScreen : public Popups::PopupBase {
public:
    LoadingScreen() { _isPopup = false; }

    Engine::Handle<Engine::Text> LoadingPercents;
    Engine::Handle<Engine::Slider> LoadingProgressBar;
    Engine::Handle<Engine::Text> LoadingText;
    Engine::Handle<Engine::Image> LoadingImage;
    float RotationSpeed = 0.0f;

    // True while a loading screen is open; false from the moment Close() is called.
    static bool IsOpened() { return static_cast<bool>(_instance); }
    // Closes the open loading screen one frame later; nothing when none is open.
    static void Close();
    // The scene load whose progress the open screen shows; ignored when none is open.
    static void SetAsyncOperationHandle(Engine::AsyncOperationPtr handle);
    // The open loading screen, or null.
    static LoadingScreen* Opened() { return _instance.Get(); }

    // The real load progress in percent (0 without a handed-over load).
    float RealProgressPercent() const;
    // The percent shown: the real one once it reaches 51, else the simulated one.
    float ShownPercent() const;
    float SimulatedPercent() const { return _currentPercent; }
    bool LoadingStarted() const { return _loadingStarted; }

    static constexpr float _firstPercentTime = 0.1f;
    static constexpr float _nextPercentTimeMultiplier = 1.085f;

    static void RegisterType();

protected:
    void OnInitialized(const std::shared_ptr<Popups::PopupConfig>& config) override;
    void OnDeinitialized() override;
    void Update() override;

private:
    Engine::Routine StartLoading();
    Engine::Routine CloseNextFrame();
    void ShowTip(int id);

    static inline Engine::Handle<LoadingScreen> _instance;

    std::shared_ptr<LoadingScreenConfig> _config;
    Engine::AsyncOperationPtr _operationHandle;
    double _startTime = 0.0;
    float _nextPercentTime = _firstPercentTime;
    float _timer = 0.0f;
    float _currentPercent = 0.0f;
    bool _loadingStarted = false;
    int _loadingTextId = 1;
    float _timerToNextLoadingText = 0.0f;
};

}  // namespace UI::Screens
