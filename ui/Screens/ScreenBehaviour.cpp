/*
 * Switches an overlay layer on or off and gives a newly shown one its place in the sibling order.
 */
#include "ui/Screens/ScreenBehaviour.h"

#include "engine/Transform.h"
#include "engine/scene/ComponentRegistration.h"

namespace UI::Screens {

void ScreenBehaviour::SetActiveAsLastSibling(bool isEnabled) {
    SetEnabled(isEnabled);
    gameObject()->SetActive(isEnabled);
    if (!isEnabled || KeepsSiblingPlace()) return;
    Engine::Transform* t = transform();
    t->SetAsLastSibling();
    // With eight siblings the index goes from 7 to 4, leaving 5, 6 and 7 above.
    t->SetSiblingIndex(t->GetSiblingIndex() - 3);
}

void ScreenBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(ScreenBehaviour, "UI.Screens.ScreenBehaviour");
}

}  // namespace UI::Screens
