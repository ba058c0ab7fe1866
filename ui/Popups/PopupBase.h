#pragma once
// The base of every popup and of the five popup-based screens (in-level, map, camp, loading,
// intro). A popup is a fresh copy of its template, opened once with Init and closed with
// ClosePopup (or Deinit, which skips the close callback). Only real popups count as open;
// the screens set _isPopup to false.
#include <functional>
#include <memory>

#include "engine/Component.h"
#include "ui/Popups/PopupConfig.h"

namespace UI::Popups {

class PopupBase : public Engine::Component {
public:
    // Opens the popup with its configuration record (which may be null: a bare record).
    void Init(std::shared_ptr<PopupConfig> config);
    // The closing steps without the close callback.
    void Deinit();
    // Deinit, then the close callback when set.
    virtual void ClosePopup();

    // Between Init and Deinit.
    bool IsOpen() const { return _isOpen; }

    static int GetOpenedPopupsCount() { return _openedPopupsCount; }
    // Back to no open popups (tests).
    static void ResetOpenedPopupsCount() { _openedPopupsCount = 0; }

    std::function<void()> OnCloseAction;

protected:
    virtual void OnInitialized(const std::shared_ptr<PopupConfig>& config) { (void)config; }
    virtual void OnDeinitialized() {}

    bool _isPopup = true;
    bool _isBlockedByActiveTutorial = false;

private:
    static inline int _openedPopupsCount = 0;
    bool _isOpen = false;
};

}  // namespace UI::Popups
