/*
 * Shows a title, a body and a picture taken from the config on opening, and leaves the view
 * untouched if the config is of another type.
 */
#include "ui/Popups/Dialogs/InfoPopup.h"

#include "engine/scene/ComponentRegistration.h"
#include "ui/Popups/Dialogs/DialogViews.h"

namespace UI::Popups::InfoPopup {

void InfoPopup::OnInitialized(const std::shared_ptr<PopupConfig>& base) {
    using namespace DialogViews;
    _config = std::dynamic_pointer_cast<InfoPopupConfig>(base);
    if (!_config) return;
    SetText(TitleText, _config->TitleText);
    SetText(BodyText, _config->BodyText);
    // Assigned even when null; the image object itself is not hidden here.
    if (Image) Image->sprite = _config->ImageSprite;
}

void InfoPopup::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(InfoPopup, PopupBase, "UI.Popups.InfoPopup.InfoPopup",
                                      field("TitleText", &InfoPopup::TitleText), field("BodyText", &InfoPopup::BodyText),
                                      field("Image", &InfoPopup::Image));
}

}  // namespace UI::Popups::InfoPopup
