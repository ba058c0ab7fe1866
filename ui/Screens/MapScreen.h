#pragma once
// The overlay screen of the world map, opened by the map scene's manager.
#include <memory>

#include "engine/Handle.h"
#include "ui/Popups/PopupBase.h"

namespace UI::Screens {

class MapScreenConfig : public Popups::PopupConfig {};

class MapScreen : public Popups::PopupBase {
public:
    MapScreen() { _isPopup = false; }

    // Closes the open screen; nothing when none is open.
    static void Close();
    static bool IsOpened() { return static_cast<bool>(_instance); }
    static MapScreen* Opened() { return _instance.Get(); }

    static void RegisterType();

protected:
    void OnInitialized(const std::shared_ptr<Popups::PopupConfig>& config) override;
    void OnDeinitialized() override;

private:
    static inline Engine::Handle<MapScreen> _instance;
};

}  // namespace UI::Screens
