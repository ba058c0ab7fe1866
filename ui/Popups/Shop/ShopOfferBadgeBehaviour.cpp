/*
 * Dresses the corner badge of an offer card from the offer's definition; either handle may be
 * empty, and that part is then left alone.
 */
#include "ui/Popups/Shop/ShopOfferBadgeBehaviour.h"

#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace UI::Popups::Shop {

void ShopOfferBadgeBehaviour::Init(const Definition::Shop::OfferDefinition& definition) {
    if (BackgroundImage) {
        // An empty BadgeLoca switches off the background's object, and the same empty string goes
        // into the text below.
        BackgroundImage->gameObject()->SetActive(!definition.BadgeLoca.empty());
        BackgroundImage->color = definition.BadgeColor;
    }
    if (BadgeText) BadgeText->text = definition.BadgeLoca;
}

void ShopOfferBadgeBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(ShopOfferBadgeBehaviour, "UI.Popups.Shop.ShopOfferBadgeBehaviour",
                              field("BackgroundImage", &ShopOfferBadgeBehaviour::BackgroundImage),
                              field("BadgeText", &ShopOfferBadgeBehaviour::BadgeText));
}

}  // namespace UI::Popups::Shop
