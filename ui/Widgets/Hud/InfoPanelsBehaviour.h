#pragma once
// The info panels' state: the level's while a level is played, else the camp's.
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace UI::Components {
class StateMachineComponent;
}

namespace UI::Widgets::Hud {

class InfoPanelsBehaviour : public Engine::Component {
public:
    Engine::Handle<Components::StateMachineComponent> StateMachine;
    std::string StateCamp = "Camp";
    std::string StateLevel = "Level";

    static void RegisterType();

protected:
    void OnEnable() override;
};

}  // namespace UI::Widgets::Hud
