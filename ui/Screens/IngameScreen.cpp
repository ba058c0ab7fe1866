#include "ui/Screens/IngameScreen.h"

namespace UI::Screens {

void IngameScreen::OnInitialized(const std::shared_ptr<Popups::PopupConfig>&) { _instance = this; }

void IngameScreen::OnDeinitialized() {
    if (_instance.Get() == this) _instance.Reset();
}

void IngameScreen::Close() {
    if (IngameScreen* open = _instance.Get()) open->ClosePopup();
}

}  // namespace UI::Screens
