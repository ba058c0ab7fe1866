#pragma once
// A player info panel of the HUD (also placed in the map and camp screens and in popups):
// the energy, with a plus button to the shop.
// It refreshes when enabled and follows the model events while enabled.
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace Engine {
class Animator;
class Button;
class Slider;
class Text;
}  // namespace Engine

namespace Model::Player {
struct EnergyChangedEvent;
}

namespace UI::Widgets::Hud {

class PlayerEnergyBehaviour : public Engine::Component {
public:
    Engine::Handle<Engine::Text> EnergyText;
    Engine::Handle<Engine::Slider> EnergyProgressSlider;
    Engine::Handle<Engine::Button> EnergyPlusButton;
    Engine::Handle<Engine::Animator> EnergyAnimator;
    std::string EnergyRemovedAnimationStateName = "ResourceProgressPanelAnim";

    void Refresh();

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnEnergyChanged(const Model::Player::EnergyChangedEvent& e);
};

}  // namespace UI::Widgets::Hud
