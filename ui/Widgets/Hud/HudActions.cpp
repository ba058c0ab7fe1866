#include "ui/Widgets/Hud/HudActions.h"

#include <memory>
#include <string>

#include "frame/DebugLog.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Popups/Dialogs/SettingsPopup.h"

namespace UI::Widgets::Hud {

void OpenShop(int defaultCategoryId) {
    DebugLog::Log("DEBUG - UI - shop popup on category " + std::to_string(defaultCategoryId));
}

void OpenInventory() { DebugLog::Log("DEBUG - UI - inventory popup"); }

void OpenSettings() {
    if (auto* popup = Popups::PopupManager::GetPopup<Popups::SettingsPopup::SettingsPopup>())
        popup->Init(std::make_shared<Popups::SettingsPopup::SettingsPopupConfig>());
}

}  // namespace UI::Widgets::Hud
