#pragma once
// One offer card of the shop or the special-offer popup: title, pictures, badge, countdown and
// the price button, and the purchase behind it. A purchase is reported (reward popup,
// callback) only when the shop command really took the price and gave the reward.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/scene/AssetRef.h"
#include "gamestate/models/shop/ShopOfferModel.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace UI::SharedComponents {
class BuyButtonBehaviour;
class TimerBehaviour;
}  // namespace UI::SharedComponents

namespace UI::Popups::Shop {

class ShopOfferBadgeBehaviour;
class ShopOfferCustomSpriteBehaviour;
class ShopOfferGraphicsBehaviour;

class ShopOfferBehaviour : public Engine::Component {
public:
    // The layout kind this card serves, matched against the offer's.
    std::string ShopElement;
    std::int32_t CountPerRow = 1;
    float SizeY = 300.0f;
    Engine::Handle<Engine::Image> BackgroundImage;
    Engine::Handle<ShopOfferCustomSpriteBehaviour> CustomSpriteTemplate;
    Engine::Handle<Engine::Text> TitleText;
    Engine::Handle<Engine::GameObject> Content;
    Engine::Handle<SharedComponents::BuyButtonBehaviour> BuyButton;
    Engine::Handle<Engine::GameObject> SoldOutObject;
    Engine::Handle<SharedComponents::TimerBehaviour> RemainingTime;
    Engine::Handle<ShopOfferBadgeBehaviour> Badge;
    Engine::Handle<ShopOfferGraphicsBehaviour> OfferGraphicsTemplate;
    Engine::Handle<Engine::GameObject> OfferGraphicsPlusTemplate;  // may be empty

    void Init(std::shared_ptr<Model::Shop::ShopOfferModel> offerModel, std::function<void()> onBuySuccessful);
    void Refresh();
    void OnExpired();
    void ShowInfoPopup(const std::string& title, const std::string& message);
    void OnBuyButtonClicked();

    Model::Shop::ShopOfferModel* Offer() const { return _offerModel.get(); }

    static void RegisterType();

private:
    void RefreshProductPrice();
    void BuyForMaterials();
    void BuyForVideoReward();
    void OnVideoRewardClaimed();
    void OnVideoRewardFailed(const std::string& message);

    std::function<void()> _onBuySuccessful;
    std::shared_ptr<Model::Shop::ShopOfferModel> _offerModel;
};

}  // namespace UI::Popups::Shop
