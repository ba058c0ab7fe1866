/*
 * Shows the time text carried by its configuration record as the popup's title, once per opening.
 */
#include "ui/Popups/Quests/DailyPuzzleChallangeCompletePopup.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Text.h"

namespace UI::Popups {

void DailyPuzzleChallangeCompletePopup::OnInitialized(const std::shared_ptr<PopupConfig>& base) {
    auto config = std::dynamic_pointer_cast<DailyPuzzleChallangeCompletePopupConfig>(base);
    // A record of another type casts to null; the title is then emptied, so the template's own
    // text does not stay visible.
    if (TitleText) TitleText->text = config ? config->TimeText : std::string();
}

void DailyPuzzleChallangeCompletePopup::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(DailyPuzzleChallangeCompletePopup, PopupBase,
                                      "UI.Popups.DailyPuzzleChallangeCompletePopup",
                                      field("TitleText", &DailyPuzzleChallangeCompletePopup::TitleText));
}

}  // namespace UI::Popups
