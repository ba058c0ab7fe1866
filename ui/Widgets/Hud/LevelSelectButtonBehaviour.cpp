/*
 * Ties the Button on the same game object to starting a level: Start installs the click handler
 * and OnDestroy clears the button's listeners again.
 */
#include "ui/Widgets/Hud/LevelSelectButtonBehaviour.h"

#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Selectable.h"
#include "frame/AppContext.h"
#include "frame/Utils/SceneObjectHelper.h"

namespace UI::Widgets::Hud {

void LevelSelectButtonBehaviour::Start() {
    // LevelName is read through this at click time, so a name assigned after Start is the one
    // used.
    Utils::SceneObjectHelper::SetOnClickListener(gameObject()->GetComponent<Engine::Button>(),
                                                 [this] { AppContext::StartGameLevel(LevelName, true, -1); });
}

void LevelSelectButtonBehaviour::OnDestroy() {
    Utils::SceneObjectHelper::ClearOnClickListeners(gameObject()->GetComponent<Engine::Button>());
}

void LevelSelectButtonBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(LevelSelectButtonBehaviour, "UI.Widgets.Hud.LevelSelectButtonBehaviour",
                              field("LevelName", &LevelSelectButtonBehaviour::LevelName));
}

}  // namespace UI::Widgets::Hud
