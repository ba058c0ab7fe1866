/*
 * Registers the sideways snap scroll as a component derived from SnapScrollBehaviour; UnitWidth is
 * the one field it adds to the base's registration.
 */
#include "ui/Components/SnapScrollHorizontalBehaviour.h"

#include "engine/scene/ComponentRegistration.h"

namespace UI::Components {

void SnapScrollHorizontalBehaviour::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(SnapScrollHorizontalBehaviour, SnapScrollBehaviour,
                                      "UI.Components.SnapScrollHorizontalBehaviour",
                                      field("UnitWidth", &SnapScrollHorizontalBehaviour::UnitWidth));
}

}  // namespace UI::Components
