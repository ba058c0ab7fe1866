#include "ui/Widgets/Hud/HudActions.h"

#include <memory>
#include <string>

#include "frame/DebugLog.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Popups/Dialogs/SettingsPopup.h"
#include "ui/Popups/Shop/ShopPopupBehaviour.h"

namespace UI::Widgets::Hud {

void OpenShop(int defaultCategoryId) { Popups::Shop::ShopPopupBehaviour::Open(defaultCategoryId); }

void OpenInventory() { DebugLog::Log("DEBUG - UI - inventory popup"); }

void OpenSettings() {
    if (auto* popup = Popups::PopupManager::GetPopup<Popups::SettingsPopup::SettingsPopup>())
        popup->Init(std::make_shared<Popups::SettingsPopup::SettingsPopupConfig>());
}

}  // namespace UI::Widgets::Hud
