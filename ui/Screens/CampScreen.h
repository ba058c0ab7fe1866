#pragma once
// The overlay screen of the camp, opened when the camp scene has loaded: buttons to the map,
// the current quest's location, the shop and the inventory.
#include <memory>

#include "engine/Handle.h"
#include "ui/Popups/PopupBase.h"

namespace Engine {
class Button;
}

namespace UI::Widgets::Hud {
class PlayerInfoPanelBehaviour;
}

namespace UI::Screens {

class CampScreenConfig : public Popups::PopupConfig {};

class CampScreen : public Popups::PopupBase {
public:
    CampScreen() { _isPopup = false; }

    Engine::Handle<Engine::Button> MapButton, LastLocationButton;
    Engine::Handle<Widgets::Hud::PlayerInfoPanelBehaviour> PlayerInfoPanel;
    Engine::Handle<Engine::Button> ShopButton, InventoryButton;

    // Closes the open screen; nothing when none is open.
    static void Close();
    static bool IsOpened() { return static_cast<bool>(_instance); }
    static CampScreen* Opened() { return _instance.Get(); }

    static void RegisterType();

protected:
    void OnInitialized(const std::shared_ptr<Popups::PopupConfig>& config) override;
    void OnDeinitialized() override;

private:
    static inline Engine::Handle<CampScreen> _instance;
    std::shared_ptr<CampScreenConfig> _config;
};

}  // namespace UI::Screens
