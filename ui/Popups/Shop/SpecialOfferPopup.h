#pragma once
// One offer of the special category shown on its own. Every close reports itself to the shop
// model, which sets when the popup may come again.
#include <memory>

#include "engine/Handle.h"
#include "gamestate/models/shop/ShopOfferModel.h"
#include "ui/Popups/PopupBase.h"

namespace UI::Popups::Shop {

class ShopCategoryTitleBehaviour;
class ShopOfferBehaviour;

class SpecialOfferPopupConfig : public PopupConfig {
public:
    std::shared_ptr<Model::Shop::ShopOfferModel> Offer;
};

class SpecialOfferPopup : public PopupBase {
public:
    Engine::Handle<ShopCategoryTitleBehaviour> CategoryTitle;
    Engine::Handle<ShopOfferBehaviour> ShopOffer;

    // Opens a fresh copy on the offer; nothing without its template.
    static SpecialOfferPopup* Open(std::shared_ptr<Model::Shop::ShopOfferModel> offer);

    void ClosePopup() override;
    bool WasPurchased() const { return _purchased; }

    static void RegisterType();

protected:
    void OnInitialized(const std::shared_ptr<PopupConfig>& config) override;

private:
    std::shared_ptr<Model::Shop::ShopOfferModel> _shopOfferModel;
    bool _purchased = false;
};

}  // namespace UI::Popups::Shop
