/*
 * Copies the title, text and picture from the config into the view once, on opening; nothing is
 * kept afterwards.
 */
#include "ui/Popups/Dialogs/ClaimItemPopup.h"

#include "engine/scene/ComponentRegistration.h"
#include "ui/Popups/Dialogs/DialogViews.h"

namespace UI::Popups::ClaimItemPopup {

void ClaimItemPopup::OnInitialized(const std::shared_ptr<PopupConfig>& base) {
    using namespace DialogViews;
    auto config = std::dynamic_pointer_cast<ClaimItemPopupConfig>(base);
    // A config of another type casts to null, and the view stays as it was.
    if (!config) return;
    SetText(TitleText, config->TitleText);
    SetText(MainText, config->MainText);
    // A null sprite hides the image object, and a later one shows it again.
    ShowSprite(InfoImage, config->InfoSprite);
}

void ClaimItemPopup::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(ClaimItemPopup, PopupBase, "UI.Popups.ClaimItemPopup.ClaimItemPopup",
                                      field("TitleText", &ClaimItemPopup::TitleText),
                                      field("MainText", &ClaimItemPopup::MainText),
                                      field("InfoImage", &ClaimItemPopup::InfoImage));
}

}  // namespace UI::Popups::ClaimItemPopup
