/*
 * Registers the camp marker base with the component system under its full type name.
 */
#include "ui/Widgets/Markers/CampMarkerBase.h"

#include "engine/scene/ComponentRegistration.h"

namespace UI::Widgets::Markers {

void CampMarkerBase::RegisterType() {
    ENGINE_REGISTER_COMPONENT(CampMarkerBase, "UI.Widgets.Markers.CampMarkerBase");
}

}  // namespace UI::Widgets::Markers
