#include "ui/Screens/CampScreen.h"

namespace UI::Screens {

void CampScreen::OnInitialized(const std::shared_ptr<Popups::PopupConfig>&) { _instance = this; }

void CampScreen::OnDeinitialized() {
    if (_instance.Get() == this) _instance.Reset();
}

void CampScreen::Close() {
    if (CampScreen* open = _instance.Get()) open->ClosePopup();
}

}  // namespace UI::Screens
