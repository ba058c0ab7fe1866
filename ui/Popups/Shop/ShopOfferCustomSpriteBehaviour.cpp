/*
 * Puts the named shop offer sprite into the card's extra picture, if there is an image for it;
 * ShopOfferBehaviour::Init calls this on a fresh copy of its template, and only for offers with a
 * custom sprite.
 */
#include "ui/Popups/Shop/ShopOfferCustomSpriteBehaviour.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Graphic.h"
#include "frame/Constants.h"
#include "gamestate/services/AssetManager.h"

namespace UI::Popups::Shop {

void ShopOfferCustomSpriteBehaviour::Init(const std::string& shopOfferSprite) {
    if (CustomImage)
        CustomImage->sprite = Managers::AssetManager::GetSpriteFromResources(Constants::SRC_SPRITES_SHOP_OFFER_SPRITES, shopOfferSprite);
}

void ShopOfferCustomSpriteBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(ShopOfferCustomSpriteBehaviour, "UI.Popups.Shop.ShopOfferCustomSpriteBehaviour",
                              field("CustomImage", &ShopOfferCustomSpriteBehaviour::CustomImage));
}

}  // namespace UI::Popups::Shop
