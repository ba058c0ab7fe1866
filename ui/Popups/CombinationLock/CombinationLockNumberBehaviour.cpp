/*
 * Keeps a reel cell's digit together with the label that displays it, and registers the component
 * so a scene can bind that label.
 */
#include "ui/Popups/CombinationLock/CombinationLockNumberBehaviour.h"

#include <string>

#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Text.h"

namespace UI::Popups {

void CombinationLockNumberBehaviour::SetNumber(std::int32_t number) {
    _number = number;
    // A cell without a label still keeps its number for GetNumber.
    if (NumberText) NumberText->text = std::to_string(number);
}

void CombinationLockNumberBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(CombinationLockNumberBehaviour, "UI.Popups.CombinationLockNumberBehaviour",
                              field("NumberText", &CombinationLockNumberBehaviour::NumberText));
}

}  // namespace UI::Popups
