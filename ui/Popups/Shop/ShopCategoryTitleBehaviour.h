#pragma once
// The coloured ribbon over one offer category of the shop.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "gamestate/definitions/shop/ShopDefinitions.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace UI::Popups::Shop {

class ShopCategoryTitleBehaviour : public Engine::Component {
public:
    Engine::Handle<Engine::Image> BackgroundImage;
    Engine::Handle<Engine::Text> TitleText;

    void Init(const Definition::Shop::OfferCategoryDefinition& category);
    std::int32_t DefinitionId() const { return _definitionsId; }

    static void RegisterType();

private:
    std::int32_t _definitionsId = 0;
};

}  // namespace UI::Popups::Shop
