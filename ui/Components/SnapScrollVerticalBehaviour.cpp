/*
 * Registers the up-and-down snap scroll as a component derived from SnapScrollBehaviour, with
 * UnitHeight as the one field it adds.
 */
#include "ui/Components/SnapScrollVerticalBehaviour.h"

#include "engine/scene/ComponentRegistration.h"

namespace UI::Components {

void SnapScrollVerticalBehaviour::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(SnapScrollVerticalBehaviour, SnapScrollBehaviour, "UI.Components.SnapScrollVerticalBehaviour",
                                      field("UnitHeight", &SnapScrollVerticalBehaviour::UnitHeight));
}

}  // namespace UI::Components
