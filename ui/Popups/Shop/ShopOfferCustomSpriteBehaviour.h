#pragma once
// The extra picture an offer card may carry.
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace Engine {
class Image;
}

namespace UI::Popups::Shop {

class ShopOfferCustomSpriteBehaviour : public Engine::Component {
public:
    Engine::Handle<Engine::Image> CustomImage;

    void Init(const std::string& shopOfferSprite);

    static void RegisterType();
};

}  // namespace UI::Popups::Shop
