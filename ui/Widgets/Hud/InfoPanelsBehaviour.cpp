/*
 * Chooses between two state names each time the component is enabled and passes the choice to the
 * assigned state machine. The choice is made only then, so a level that starts or ends while the
 * component stays enabled shows at the next enable.
 */
#include "ui/Widgets/Hud/InfoPanelsBehaviour.h"

#include "engine/scene/ComponentRegistration.h"
#include "ui/Components/StateMachineComponent.h"
#include "ui/Widgets/Hud/HudModels.h"

namespace UI::Widgets::Hud {

void InfoPanelsBehaviour::OnEnable() {
    if (StateMachine) StateMachine->SetState(CurrentLevel() != nullptr ? StateLevel : StateCamp);
}

void InfoPanelsBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(InfoPanelsBehaviour, "UI.Widgets.Hud.InfoPanelsBehaviour",
                              field("StateMachine", &InfoPanelsBehaviour::StateMachine),
                              field("StateCamp", &InfoPanelsBehaviour::StateCamp),
                              field("StateLevel", &InfoPanelsBehaviour::StateLevel));
}

}  // namespace UI::Widgets::Hud
