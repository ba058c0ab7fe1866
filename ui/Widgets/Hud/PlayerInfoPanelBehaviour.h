#pragma once
// The player info panel's settings button.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace Engine {
class Button;
}

namespace UI::Widgets::Hud {

class PlayerInfoPanelBehaviour : public Engine::Component {
public:
    Engine::Handle<Engine::Button> SettingsButton;

    static void RegisterType();

protected:
    void Start() override;
};

}  // namespace UI::Widgets::Hud
