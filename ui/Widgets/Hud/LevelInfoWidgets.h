#pragma once
// The HUD's level facts: the location name, the quest button, the level-select buttons and
// the info-panel state (level or camp).
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace UI::Components {
class StateMachineComponent;
}

namespace UI::Widgets::Hud {

class LocationNameBehaviour : public Engine::Component {
public:
    Engine::Handle<Engine::Text> LocationNameText;

protected:
    void OnEnable() override;
};

class QuestButtonBehaviour : public Engine::Component {
public:
    Engine::Handle<Engine::Button> QuestButton;
    // The quest of the location being played, then the daily puzzle being played.
    static void OnQuestButton();

protected:
    void Start() override;
};

class LevelSelectButtonBehaviour : public Engine::Component {
public:
    std::string LevelName;

protected:
    void Start() override;
    void OnDestroy() override;
};

class InfoPanelsBehaviour : public Engine::Component {
public:
    Engine::Handle<Components::StateMachineComponent> StateMachine;
    std::string StateCamp = "Camp";
    std::string StateLevel = "Level";

protected:
    void OnEnable() override;
};

}  // namespace UI::Widgets::Hud
