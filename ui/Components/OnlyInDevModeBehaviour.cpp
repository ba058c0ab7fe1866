/*
 * Copies the developer-mode flag to the object's active state, once in Awake and again on each
 * change event.
 */
#include "ui/Components/OnlyInDevModeBehaviour.h"

#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistration.h"
#include "frame/Constants.h"

namespace UI::Components {

void OnlyInDevModeBehaviour::Awake() {
    Constants::OnDevModeChanged.Add(this, [this] { gameObject()->SetActive(Constants::DEVELOPER_MODE); });
    gameObject()->SetActive(Constants::DEVELOPER_MODE);
}

// The listener captured this, so it must be removed before the component is gone.
void OnlyInDevModeBehaviour::OnDestroy() { Constants::OnDevModeChanged.RemoveOwner(this); }

void OnlyInDevModeBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(OnlyInDevModeBehaviour, "UI.Components.OnlyInDevModeBehaviour");
}

}  // namespace UI::Components
