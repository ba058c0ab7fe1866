#pragma once
// A designer-placed button that opens the information popup with its designer-set texts and picture.
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Sprite.h"

namespace Engine {
class Button;
}

namespace UI::Screens {

class CustomInfoButtonBehaviour : public Engine::Component {
public:
    Engine::Handle<Engine::Button> MainButton;
    Engine::SpritePtr InfoSprite;
    std::string InfoTitle, InfoText;

    static void RegisterType();

protected:
    void Start() override;
};

}  // namespace UI::Screens
