/*
 * Opens popups for the HUD: the shop through its own Open, the others by fetching the popup from
 * PopupManager and starting it with Init.
 */
#include "ui/Widgets/Hud/HudActions.h"

#include <memory>
#include <string>

#include "ui/Popups/Museum/InventoryPopup.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Popups/Dialogs/SettingsPopup.h"
#include "ui/Popups/Shop/ShopPopupBehaviour.h"

namespace UI::Widgets::Hud {

void OpenShop(int defaultCategoryId) { Popups::Shop::ShopPopupBehaviour::Open(defaultCategoryId); }

void OpenInventory() {
    // When no popup is returned, nothing opens. Otherwise each call passes a new default config.
    if (auto* popup = Popups::PopupManager::GetPopup<Popups::InventoryPopup::InventoryPopup>())
        popup->Init(std::make_shared<Popups::InventoryPopup::InventoryPopupConfig>());
}

void OpenSettings() {
    if (auto* popup = Popups::PopupManager::GetPopup<Popups::SettingsPopup::SettingsPopup>())
        popup->Init(std::make_shared<Popups::SettingsPopup::SettingsPopupConfig>());
}

}  // namespace UI::Widgets::Hud
