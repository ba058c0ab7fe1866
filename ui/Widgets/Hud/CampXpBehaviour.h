#pragma once
// A player info panel of the HUD (also placed in the map and camp screens and in popups):
// the camp's experience towards its next level.
// It refreshes when enabled and follows the model events while enabled.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace Engine {
class Slider;
}

namespace UI::Widgets::Hud {

class CampXpBehaviour : public Engine::Component {
public:
    Engine::Handle<Engine::Slider> XpSlider;
    void Refresh();

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace UI::Widgets::Hud
