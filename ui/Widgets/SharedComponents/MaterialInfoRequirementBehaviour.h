#pragma once
// An icon with two numbers, as "have" beside "need".
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Sprite.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace UI::SharedComponents {

class MaterialInfoRequirementBehaviour : public Engine::Component {
public:
    Engine::Handle<Engine::Image> IconImage;
    Engine::Handle<Engine::Text> FirstText, SecondText;
    void Init(int first, int second, Engine::SpritePtr sprite);

    static void RegisterType();
};

}  // namespace UI::SharedComponents
