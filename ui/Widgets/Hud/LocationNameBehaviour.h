#pragma once
// The HUD's name of the location being played ("Camp" outside a level).
#include "engine/Component.h"
#include "engine/Handle.h"

namespace Engine {
class Text;
}

namespace UI::Widgets::Hud {

class LocationNameBehaviour : public Engine::Component {
public:
    Engine::Handle<Engine::Text> LocationNameText;

    static void RegisterType();

protected:
    void OnEnable() override;
};

}  // namespace UI::Widgets::Hud
