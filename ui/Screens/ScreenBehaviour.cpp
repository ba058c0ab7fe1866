#include "ui/Screens/ScreenBehaviour.h"

#include "engine/Transform.h"

namespace UI::Screens {

void ScreenBehaviour::SetActiveAsLastSibling(bool isEnabled) {
    SetEnabled(isEnabled);
    gameObject()->SetActive(isEnabled);
    if (!isEnabled || KeepsSiblingPlace()) return;
    Engine::Transform* t = transform();
    t->SetAsLastSibling();
    t->SetSiblingIndex(t->GetSiblingIndex() - 3);
}

}  // namespace UI::Screens
