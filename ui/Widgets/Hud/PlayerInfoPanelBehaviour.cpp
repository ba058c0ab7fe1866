/*
 * Hooks up the settings button once, in Start, so that a click calls OpenSettings. The handler
 * captures nothing and so does not depend on this component's lifetime.
 */
#include "ui/Widgets/Hud/PlayerInfoPanelBehaviour.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Selectable.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "ui/Widgets/Hud/HudActions.h"

namespace UI::Widgets::Hud {

void PlayerInfoPanelBehaviour::Start() {
    Utils::SceneObjectHelper::SetOnClickListener(SettingsButton.Get(), [] { OpenSettings(); });
}

void PlayerInfoPanelBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(PlayerInfoPanelBehaviour, "UI.Widgets.Hud.PlayerInfoPanelBehaviour",
                              field("SettingsButton", &PlayerInfoPanelBehaviour::SettingsButton));
}

}  // namespace UI::Widgets::Hud
