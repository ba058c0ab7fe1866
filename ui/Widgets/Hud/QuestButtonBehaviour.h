#pragma once
// The HUD's quest button.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace Engine {
class Button;
}

namespace UI::Widgets::Hud {

class QuestButtonBehaviour : public Engine::Component {
public:
    Engine::Handle<Engine::Button> QuestButton;
    // The quest of the location being played, then the daily puzzle being played.
    static void OnQuestButton();

    static void RegisterType();

protected:
    void Start() override;
};

}  // namespace UI::Widgets::Hud
