/*
 * Connects the camp overlay's four buttons to navigation and HUD actions, and keeps track of the
 * open screen. Initialising stores the instance and attaches the click handlers; deinitialising
 * undoes both. The static close reaches the screen through that shared instance, so callers need
 * no pointer to it.
 */
#include "ui/Screens/CampScreen.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Selectable.h"
#include "frame/AppContext.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "ui/Screens/LastLocation.h"
#include "ui/Widgets/Hud/HudActions.h"
#include "ui/Widgets/Hud/PlayerInfoPanelBehaviour.h"

namespace UI::Screens {

using Utils::SceneObjectHelper;

// A null config, or one of another type, leaves _config null; the button wiring does not depend on
// it. The click handlers capture nothing, so they hold no reference to this screen.
void CampScreen::OnInitialized(const std::shared_ptr<Popups::PopupConfig>& config) {
    _config = std::dynamic_pointer_cast<CampScreenConfig>(config);
    _instance = this;
    SceneObjectHelper::SetOnClickListener(MapButton.Get(), [] { AppContext::StartMap(true); });
    SceneObjectHelper::SetOnClickListener(LastLocationButton.Get(), [] { StartLastLocation(); });
    SceneObjectHelper::SetOnClickListener(ShopButton.Get(), [] { Widgets::Hud::OpenShop(1); });
    SceneObjectHelper::SetOnClickListener(InventoryButton.Get(), [] { Widgets::Hud::OpenInventory(); });
}

// The instance is cleared only if it still points here, so a late teardown cannot unregister
// another screen that has since taken the slot.
void CampScreen::OnDeinitialized() {
    if (_instance.Get() == this) _instance.Reset();
    SceneObjectHelper::ClearOnClickListeners(MapButton.Get());
    SceneObjectHelper::ClearOnClickListeners(LastLocationButton.Get());
    SceneObjectHelper::ClearOnClickListeners(ShopButton.Get());
    SceneObjectHelper::ClearOnClickListeners(InventoryButton.Get());
}

void CampScreen::Close() {
    if (CampScreen* open = _instance.Get()) open->ClosePopup();
}

// The quoted names are separate from the C++ members: renaming a member does not rename its
// registered field.
void CampScreen::RegisterType() {
    using Popups::PopupBase;
    ENGINE_REGISTER_DERIVED_COMPONENT(CampScreen, PopupBase, "UI.Screens.CampScreen",
                                      field("MapButton", &CampScreen::MapButton),
                                      field("LastLocationButton", &CampScreen::LastLocationButton),
                                      field("PlayerInfoPanel", &CampScreen::PlayerInfoPanel),
                                      field("ShopButton", &CampScreen::ShopButton),
                                      field("InventoryButton", &CampScreen::InventoryButton));
}

}  // namespace UI::Screens
