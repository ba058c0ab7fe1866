#pragma once
// The player info panels of the HUD (also placed in the map and camp screens and in popups):
// energy, player level and experience, camp level and camp experience, the settings button.
// Each refreshes when enabled and follows the model events while enabled.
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

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnEnergyChanged(const Model::Player::EnergyChangedEvent& e);
};

class PlayerLevelBehaviour : public Engine::Component {
public:
    Engine::Handle<Engine::Text> PlayerLevelText;
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class PlayerXpBehaviour : public Engine::Component {
public:
    Engine::Handle<Engine::Slider> XpProgressSlider;
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class CampLevelBehaviour : public Engine::Component {
public:
    std::string Prefix = "Level ";
    Engine::Handle<Engine::Text> CampLevelText;
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class CampXpBehaviour : public Engine::Component {
public:
    Engine::Handle<Engine::Slider> XpSlider;
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class PlayerInfoPanelBehaviour : public Engine::Component {
public:
    Engine::Handle<Engine::Button> SettingsButton;

protected:
    void Start() override;
};

}  // namespace UI::Widgets::Hud
