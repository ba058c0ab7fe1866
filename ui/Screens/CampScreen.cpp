#include "ui/Screens/CampScreen.h"

#include "engine/scene/ComponentRegistration.h"

namespace UI::Screens {

void CampScreen::OnInitialized(const std::shared_ptr<Popups::PopupConfig>&) { _instance = this; }

void CampScreen::OnDeinitialized() {
    if (_instance.Get() == this) _instance.Reset();
}

void CampScreen::Close() {
    if (CampScreen* open = _instance.Get()) open->ClosePopup();
}

void CampScreen::RegisterType() {
    using Popups::PopupBase;
    ENGINE_REGISTER_DERIVED_COMPONENT(CampScreen, PopupBase, "UI.Screens.CampScreen");
}

}  // namespace UI::Screens
