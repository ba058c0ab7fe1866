#pragma once
// A player info panel of the HUD (also placed in the map and camp screens and in popups):
// the player level.
// It refreshes when enabled and follows the model events while enabled.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace Engine {
class Text;
}

namespace UI::Widgets::Hud {

class PlayerLevelBehaviour : public Engine::Component {
public:
    Engine::Handle<Engine::Text> PlayerLevelText;
    void Refresh();

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace UI::Widgets::Hud
