/*
 * Shows a single offer on the card type the shop uses, under the title of the special category.
 * OnInitialized takes the offer from the config and gives it to the card with a callback that only
 * notes a purchase; ClosePopup later hands that note to the shop command.
 */
#include "ui/Popups/Shop/SpecialOfferPopup.h"

#include "engine/scene/ComponentRegistration.h"
#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "gamestate/commands/shop/ShopCommands.h"
#include "gamestate/definitions/Definitions.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Popups/Shop/ShopCategoryTitleBehaviour.h"
#include "ui/Popups/Shop/ShopOfferBehaviour.h"

namespace UI::Popups::Shop {

SpecialOfferPopup* SpecialOfferPopup::Open(std::shared_ptr<Model::Shop::ShopOfferModel> offer) {
    auto* popup = PopupManager::GetPopup<SpecialOfferPopup>();
    if (popup == nullptr) return nullptr;
    auto config = std::make_shared<SpecialOfferPopupConfig>();
    config->Offer = std::move(offer);
    popup->Init(config);
    return popup;
}

void SpecialOfferPopup::OnInitialized(const std::shared_ptr<PopupConfig>& base) {
    auto config = std::dynamic_pointer_cast<SpecialOfferPopupConfig>(base);
    _shopOfferModel = config ? config->Offer : nullptr;
    // Reset at every opening and set only by the card's callback.
    _purchased = false;
    if (CategoryTitle && AppContext::Definitions)
        CategoryTitle->Init(AppContext::Definitions->GetOfferCategoryDefinition(Constants::SHOP_CATEGORY_ID_SPECIAL));
    // Without an offer the card's Init returns early, and ClosePopup then has nothing to report.
    if (ShopOffer) ShopOffer->Init(_shopOfferModel, [this] { _purchased = true; });
}

void SpecialOfferPopup::ClosePopup() {
    // A close on a popup that is not open ends here, so it sends no report.
    if (!IsOpen()) return;
    // After a purchase the offer is not shown again before it ends.
    using Closed = Commands::Shop::SpecialOfferPopupClosedCommand;
    if (_shopOfferModel) {
        Closed closed(*_shopOfferModel, _purchased ? Closed::Purchased::Yes : Closed::Purchased::No);
    }
    PopupBase::ClosePopup();
}

void SpecialOfferPopup::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(SpecialOfferPopup, PopupBase, "UI.Popups.Shop.SpecialOfferPopup",
                                      field("CategoryTitle", &SpecialOfferPopup::CategoryTitle),
                                      field("ShopOffer", &SpecialOfferPopup::ShopOffer));
}

}  // namespace UI::Popups::Shop
