#pragma once
// A player info panel of the HUD (also placed in the map and camp screens and in popups):
// the camp level.
// It refreshes when enabled and follows the model events while enabled.
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace Engine {
class Text;
}

namespace UI::Widgets::Hud {

class CampLevelBehaviour : public Engine::Component {
public:
    std::string Prefix = "Level ";
    Engine::Handle<Engine::Text> CampLevelText;
    void Refresh();

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace UI::Widgets::Hud
