#pragma once
// One reward picture of an offer card with its title and amount.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "gamestate/definitions/shop/ShopDefinitions.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace UI::Popups::Shop {

class ShopOfferGraphicsBehaviour : public Engine::Component {
public:
    Engine::Handle<Engine::Text> TitleText;
    Engine::Handle<Engine::Image> GlowImage;
    Engine::Handle<Engine::Image> MaterialImage;
    Engine::Handle<Engine::Text> AmountText;

    void Init(const Definition::Shop::OfferGraphicsDefinition& graphics, std::int32_t amount);

    static void RegisterType();
};

}  // namespace UI::Popups::Shop
