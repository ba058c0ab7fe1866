#include "ui/Screens/MapScreen.h"

namespace UI::Screens {

void MapScreen::OnInitialized(const std::shared_ptr<Popups::PopupConfig>&) { _instance = this; }

void MapScreen::OnDeinitialized() {
    if (_instance.Get() == this) _instance.Reset();
}

void MapScreen::Close() {
    if (MapScreen* open = _instance.Get()) open->ClosePopup();
}

}  // namespace UI::Screens
