/*
 * Fills one reward picture from its graphics definition and from the amount of the reward paired
 * with it. ShopOfferBehaviour::Init makes one copy for each picture and passes both in; a part
 * whose handle is empty is skipped.
 */
#include "ui/Popups/Shop/ShopOfferGraphicsBehaviour.h"

#include <string>

#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/Constants.h"
#include "gamestate/services/AssetManager.h"

namespace UI::Popups::Shop {

void ShopOfferGraphicsBehaviour::Init(const Definition::Shop::OfferGraphicsDefinition& graphics, std::int32_t amount) {
    if (TitleText) TitleText->text = graphics.TitleLoca;
    if (GlowImage) GlowImage->color = graphics.GlowColor;
    if (MaterialImage)
        MaterialImage->sprite = Managers::AssetManager::GetSpriteFromResources(Constants::SRC_SPRITES_SHOP_OFFER_SPRITES, graphics.Sprite);
    // The amount is written in full behind an x, so 250 becomes x250 and 12000 becomes x12000,
    // without separators or shortening.
    if (AmountText) {
        AmountText->text = "x" + std::to_string(amount);
        AmountText->color = graphics.AmountColor;
    }
}

void ShopOfferGraphicsBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(ShopOfferGraphicsBehaviour, "UI.Popups.Shop.ShopOfferGraphicsBehaviour",
                              field("TitleText", &ShopOfferGraphicsBehaviour::TitleText),
                              field("GlowImage", &ShopOfferGraphicsBehaviour::GlowImage),
                              field("MaterialImage", &ShopOfferGraphicsBehaviour::MaterialImage),
                              field("AmountText", &ShopOfferGraphicsBehaviour::AmountText));
}

}  // namespace UI::Popups::Shop
