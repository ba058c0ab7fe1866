#pragma once
// An image that shows the sprite of the game's theme.
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Sprite.h"
#include "frame/Constants.h"

namespace Engine {
class Image;
}

namespace UI::SharedComponents {

class SwapSpriteByThemeBehaviour : public Engine::Component {
public:
    struct ThemedSprite {
        AppVersion Theme = AppVersion::Default;
        Engine::SpritePtr Sprite;
    };
    Engine::Handle<Engine::Image> TargetImage;
    std::vector<ThemedSprite> Sprites;

    static void RegisterType();

protected:
    void Start() override;
};

}  // namespace UI::SharedComponents
