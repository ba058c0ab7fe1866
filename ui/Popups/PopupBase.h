#pragma once
// The base of every popup and of the five popup-based screens (in-level, map, camp, loading,
// intro). A popup is a fresh copy of its template, opened once with Init and closed with
// ClosePopup (or Deinit, which skips the close callback). Only real popups count as open;
// the screens set _isPopup to false. Popups blocked by a tutorial refuse to open while one
// runs and close when one starts.
#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "ui/Popups/PopupConfig.h"

namespace Engine {
class Button;
class UiView;
}  // namespace Engine

namespace UI::Popups {

class PopupBase : public Engine::Component {
public:
    // Designer-set; empty entries are skipped. Each closes the popup.
    std::vector<Engine::Handle<Engine::Button>> CloseButtons;

    // Opens the popup with its configuration record (which may be null: a bare record).
    void Init(std::shared_ptr<PopupConfig> config);
    // The closing steps without the close callback.
    void Deinit();
    // Deinit, then the close callback when set.
    virtual void ClosePopup();

    // Between an Init that was not refused and Deinit.
    bool IsOpen() const { return _isOpen; }

    static int GetOpenedPopupsCount() { return _openedPopupsCount; }
    // Back to no open popups (tests).
    static void ResetOpenedPopupsCount() { _openedPopupsCount = 0; }

    // The same lookup as PopupManager::GetPopup<T> (defined in PopupManager.h).
    template <class T>
    static T* GetPopup();

    std::function<void()> OnCloseAction;

    static void RegisterType();

protected:
    virtual void OnInitialized(const std::shared_ptr<PopupConfig>& config) { (void)config; }
    virtual void OnDeinitialized() {}
    void OnDestroy() override;

    bool _isPopup = true;
    bool _isBlockedByActiveTutorial = false;
    Engine::Handle<Engine::UiView> _uiPopup;

private:
    static inline int _openedPopupsCount = 0;
    bool _isOpen = false;
    Engine::EventToken _tutorialToken = 0;
};

}  // namespace UI::Popups

