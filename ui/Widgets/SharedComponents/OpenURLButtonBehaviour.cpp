/*
 * Connects the button on its own object to the system's URL opener for as long as the component
 * lives.
 */
#include "ui/Widgets/SharedComponents/OpenURLButtonBehaviour.h"

#include "engine/GameObject.h"
#include "engine/SystemServices.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Selectable.h"
#include "frame/Utils/SceneObjectHelper.h"

namespace UI::SharedComponents {

void OpenURLButtonBehaviour::Awake() {
    _button = gameObject()->GetComponent<Engine::Button>();
    // The lambda holds this and reads Url at the click, so a later change of Url takes effect
    // without a new listener.
    Utils::SceneObjectHelper::SetOnClickListener(_button.Get(), [this] { Engine::SystemServices::OpenURL(Url); });
}

void OpenURLButtonBehaviour::OnDestroy() { Utils::SceneObjectHelper::ClearOnClickListeners(_button.Get()); }

void OpenURLButtonBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(OpenURLButtonBehaviour, "UI.SharedComponents.OpenURLButtonBehaviour",
                              field("Url", &OpenURLButtonBehaviour::Url));
}

}  // namespace UI::SharedComponents
