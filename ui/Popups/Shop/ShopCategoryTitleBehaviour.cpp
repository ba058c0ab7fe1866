/*
 * Fills a shop category's heading from its definition: the ribbon color goes to the background and
 * the name to the text.
 */
#include "ui/Popups/Shop/ShopCategoryTitleBehaviour.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace UI::Popups::Shop {

// The category is read only during the call; the id is kept even when the image or text handle is
// empty.
void ShopCategoryTitleBehaviour::Init(const Definition::Shop::OfferCategoryDefinition& category) {
    _definitionsId = category.Id;
    if (BackgroundImage) BackgroundImage->color = category.RibbonColor;
    if (TitleText) TitleText->text = category.NameLoca;
}

void ShopCategoryTitleBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(ShopCategoryTitleBehaviour, "UI.Popups.Shop.ShopCategoryTitleBehaviour",
                              field("BackgroundImage", &ShopCategoryTitleBehaviour::BackgroundImage),
                              field("TitleText", &ShopCategoryTitleBehaviour::TitleText));
}

}  // namespace UI::Popups::Shop
