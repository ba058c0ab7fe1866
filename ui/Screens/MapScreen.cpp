#include "ui/Screens/MapScreen.h"

#include "engine/scene/ComponentRegistration.h"

namespace UI::Screens {

void MapScreen::OnInitialized(const std::shared_ptr<Popups::PopupConfig>&) { _instance = this; }

void MapScreen::OnDeinitialized() {
    if (_instance.Get() == this) _instance.Reset();
}

void MapScreen::Close() {
    if (MapScreen* open = _instance.Get()) open->ClosePopup();
}

void MapScreen::RegisterType() {
    using Popups::PopupBase;
    ENGINE_REGISTER_DERIVED_COMPONENT(MapScreen, PopupBase, "UI.Screens.MapScreen");
}

}  // namespace UI::Screens
