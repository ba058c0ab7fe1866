/*
 * Shows a sign's text and keeps the record so that its callback can run when the popup is
 * deinitialized.
 */
#include "ui/Popups/Dialogs/SignPopup.h"

#include "engine/scene/ComponentRegistration.h"
#include "ui/Popups/Dialogs/DialogViews.h"

namespace UI::Popups::SignPopup {

void SignPopup::OnInitialized(const std::shared_ptr<PopupConfig>& base) {
    _config = std::dynamic_pointer_cast<SignPopupConfig>(base);
    // A record of another type empties the text, so an earlier sign's words do not remain.
    DialogViews::SetText(Text, _config ? _config->Text : std::string());
}

void SignPopup::OnDeinitialized() {
    if (_config && _config->OnCloseCallback) _config->OnCloseCallback();
}

void SignPopup::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(SignPopup, PopupBase, "UI.Popups.SignPopup.SignPopup", field("Text", &SignPopup::Text));
}

}  // namespace UI::Popups::SignPopup
