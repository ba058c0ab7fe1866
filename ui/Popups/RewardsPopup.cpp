#include "ui/Popups/RewardsPopup.h"

#include "engine/scene/ComponentRegistration.h"

namespace UI::Popups {

void RewardsPopup::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(RewardsPopup, PopupBase, "UI.Popups.RewardsPopup");
}

}  // namespace UI::Popups
