#pragma once
// The screen that covers every scene switch. It waits one second after opening, then runs
// the switch's callback once; the scene side closes it when the target is ready.
#include <functional>
#include <memory>

#include "engine/AsyncOperation.h"
#include "engine/Handle.h"
#include "ui/Popups/PopupBase.h"

namespace UI::Screens {

class LoadingScreenConfig : public Popups::PopupConfig {
public:
    explicit LoadingScreenConfig(std::function<void()> callback) : Callback(std::move(callback)) {}

    std::function<void()> Callback;
};

class LoadingScreen : public Popups::PopupBase {
public:
    LoadingScreen() { _isPopup = false; }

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
    bool LoadingStarted() const { return _loadingStarted; }

protected:
    void OnInitialized(const std::shared_ptr<Popups::PopupConfig>& config) override;
    void OnDeinitialized() override;

private:
    Engine::Routine StartLoading();
    Engine::Routine CloseNextFrame();

    static inline Engine::Handle<LoadingScreen> _instance;

    std::shared_ptr<LoadingScreenConfig> _config;
    Engine::AsyncOperationPtr _operationHandle;
    bool _loadingStarted = false;
};

}  // namespace UI::Screens
