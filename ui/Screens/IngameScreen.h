#pragma once
// Stand-in, in part, for the level HUD (the user-interface work builds it): the overlay screen
// of a loaded level.
#include <memory>

#include "engine/Handle.h"
#include "ui/Popups/PopupBase.h"

namespace UI::Screens {

class IngameScreenConfig : public Popups::PopupConfig {};

class IngameScreen : public Popups::PopupBase {
public:
    IngameScreen() { _isPopup = false; }

    // Closes the open screen; nothing when none is open.
    static void Close();
    static bool IsOpened() { return static_cast<bool>(_instance); }
    static IngameScreen* Opened() { return _instance.Get(); }

protected:
    void OnInitialized(const std::shared_ptr<Popups::PopupConfig>& config) override;
    void OnDeinitialized() override;

private:
    static inline Engine::Handle<IngameScreen> _instance;
};

}  // namespace UI::Screens
