#pragma once
// The corner badge of an offer card; shown only when the offer names a badge text.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "gamestate/definitions/shop/ShopDefinitions.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace UI::Popups::Shop {

class ShopOfferBadgeBehaviour : public Engine::Component {
public:
    Engine::Handle<Engine::Image> BackgroundImage;
    Engine::Handle<Engine::Text> BadgeText;

    void Init(const Definition::Shop::OfferDefinition& definition);

    static void RegisterType();
};

}  // namespace UI::Popups::Shop
