/*
 * Presents purchase rewards by filling a warning popup's config with the texts and materials; it
 * grants nothing itself.
 */
#include "ui/Popups/Shop/PaymentManager.h"

#include <memory>

#include "ui/Popups/Dialogs/WarningPopup.h"
#include "ui/Popups/PopupManager.h"

namespace UI::Popups::Shop {

void PaymentManager::ShowRewardPopup(const std::string& title, const std::string& message,
                                     const std::vector<Definition::MaterialPair>& rewards) {
    auto* popup = PopupManager::GetPopup<WarningPopup::WarningPopup>();
    // Without a popup the call ends silently, so callers must not rely on the message being seen.
    if (popup == nullptr) return;
    auto config = std::make_shared<WarningPopup::WarningPopupConfig>();
    config->TitleText = title;
    config->MainText = message;
    config->Materials = rewards;
    config->ForceShowAllMaterials = true;
    popup->Init(config);
}

}  // namespace UI::Popups::Shop
