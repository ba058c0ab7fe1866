/*
 * Turns one offer model into a card and runs its purchase. Init keeps the model and the callback,
 * builds the pictures and ends in Refresh, which is the part to repeat when the offer or the
 * player's materials change. A tap enters at OnBuyButtonClicked and takes either the material path
 * or the video path; both meet in TakeOffer, which runs the shop command and reads its success
 * from the session's bought count. The countdown and the video call back later, so they hold a
 * handle to the card and check it first.
 */
#include "ui/Popups/Shop/ShopOfferBehaviour.h"

#include <algorithm>
#include <vector>

#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "frame/DebugLog.h"
#include "frame/services/ads/IAdManager.h"
#include "gamestate/commands/shop/ShopCommands.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/Models.h"
#include "gamestate/services/AssetManager.h"
#include "ui/Popups/Dialogs/WarningPopup.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Popups/Shop/PaymentManager.h"
#include "ui/Popups/Shop/ShopOfferBadgeBehaviour.h"
#include "ui/Popups/Shop/ShopOfferCustomSpriteBehaviour.h"
#include "ui/Popups/Shop/ShopOfferGraphicsBehaviour.h"
#include "ui/Widgets/SharedComponents/BuyButtonBehaviour.h"
#include "ui/Widgets/SharedComponents/TimerBehaviour.h"

namespace UI::Popups::Shop {

namespace {

// Half grey at full alpha; Refresh puts white back when the offer is not sold out.
constexpr Engine::Color SOLD_OUT_TINT{0.5f, 0.5f, 0.5f, 1.0f};

// The command says nothing of its outcome: a purchase happened when the count went up.
bool TakeOffer(Model::Shop::ShopOfferModel& offer) {
    // Read before the command is constructed, because the construction itself does the buying.
    // With a count of 2, a purchase leaves 3 and gives true, a refusal leaves 2 and gives false.
    const std::int32_t before = offer.Session->BoughtCount;
    Commands::Shop::ShopBuyCommand buy(offer);
    const bool bought = offer.Session->BoughtCount > before;
    if (!bought) DebugLog::Log("DEBUG - SHOP - offer " + std::to_string(offer.Definition->Id) + " not bought: the price is missing");
    return bought;
}

// A session without a reward gives an empty list, so Init draws no reward pictures for it and
// callers need no check of their own.
std::vector<Definition::MaterialPair> RewardOf(const Model::Shop::ShopOfferModel& offer) {
    return offer.Session->Reward.value_or(std::vector<Definition::MaterialPair>{});
}

bool IsVideoAvailable() { return AppContext::AdManager != nullptr && AppContext::AdManager->IsRewardedVideoAvailable(); }

// Fresh copies of the card's own (inactive) parts under its content.
Engine::GameObject* CopyUnder(const Engine::GameObject& original, Engine::GameObject* parent) {
    Engine::GameObject* copy = Engine::Instantiate(original, parent ? parent->transform() : nullptr);
    if (copy) copy->SetActive(true);
    return copy;
}

}  // namespace

void ShopOfferBehaviour::Init(std::shared_ptr<Model::Shop::ShopOfferModel> offerModel, std::function<void()> onBuySuccessful) {
    // Both members are stored before the null check, so an Init without an offer also drops what
    // the card held before, and later taps and refreshes return at once.
    _offerModel = std::move(offerModel);
    _onBuySuccessful = std::move(onBuySuccessful);
    if (!_offerModel || _offerModel->Definition == nullptr) return;
    const auto& definition = *_offerModel->Definition;
    if (TitleText) TitleText->text = definition.TitleLoca;

    if (BackgroundImage) {
        BackgroundImage->gameObject()->SetActive(definition.IsBackgroundSprite());
        if (definition.IsBackgroundSprite())
            BackgroundImage->sprite = Managers::AssetManager::GetSpriteFromResources(Constants::SRC_SPRITES_SHOP_BACKGROUND_SPRITES,
                                                                                     definition.BackgroundSprite);
    }
    // The copies go under Content and nothing here clears it, so a second Init on the same card
    // would add its pictures to the earlier ones. The custom sprite is copied before the reward
    // pictures.
    if (definition.IsCustomSprite() && CustomSpriteTemplate)
        if (auto* copy = CopyUnder(*CustomSpriteTemplate->gameObject(), Content.Get()))
            if (auto* custom = copy->GetComponent<ShopOfferCustomSpriteBehaviour>()) custom->Init(definition.CustomSprite);

    const auto reward = RewardOf(*_offerModel);
    // Rewards and graphics ids are paired by index and the shorter list sets the number: 3 rewards
    // with 2 ids give 2 pictures. The plus is copied before every picture but the first, so these
    // 2 have one plus between them.
    const std::size_t pictures = std::min(reward.size(), definition.GraphicsIds.size());
    for (std::size_t i = 0; i < pictures && OfferGraphicsTemplate && AppContext::Definitions; ++i) {
        if (i > 0 && OfferGraphicsPlusTemplate) CopyUnder(*OfferGraphicsPlusTemplate, Content.Get());
        if (auto* copy = CopyUnder(*OfferGraphicsTemplate->gameObject(), Content.Get()))
            if (auto* graphics = copy->GetComponent<ShopOfferGraphicsBehaviour>())
                graphics->Init(AppContext::Definitions->GetOfferGraphicsDefinition(definition.GraphicsIds[i]), reward[i].Amount);
    }

    if (Badge) Badge->Init(definition);
    // A Duration of 0 hides the countdown and starts no timer.
    if (RemainingTime) {
        RemainingTime->gameObject()->SetActive(definition.Duration != 0);
        if (definition.Duration != 0) {
            // The handle lets the timer's callback find out that the card is gone; a captured this
            // would dangle if the timer fired after the card's end.
            Engine::Handle<ShopOfferBehaviour> self(this);
            RemainingTime->Init(_offerModel->Session->ExpireAt, [self] {
                if (auto* card = self.Get()) card->OnExpired();
            });
        }
    }
    Refresh();
}

// Redraws what depends on the offer's state and creates nothing, so it can be repeated. A sold-out
// card swaps its button for SoldOutObject and darkens its background; expiry alone changes only
// the button, which stays visible.
void ShopOfferBehaviour::Refresh() {
    if (!_offerModel) return;
    RefreshProductPrice();
    const bool soldOut = _offerModel->IsSoldOut();
    if (BuyButton) BuyButton->gameObject()->SetActive(!soldOut);
    if (SoldOutObject) SoldOutObject->SetActive(soldOut);
    if (BackgroundImage) BackgroundImage->color = soldOut ? SOLD_OUT_TINT : Engine::Color::White();
}

void ShopOfferBehaviour::RefreshProductPrice() {
    if (!_offerModel || !BuyButton) return;
    // The order of the checks decides the label: an offer both sold out and expired reads as sold
    // out, and the price appears only when neither holds. Both closed states pass no click handler
    // and disable the button.
    if (_offerModel->IsSoldOut()) {
        BuyButton->InitText("Sold out!", nullptr);
        BuyButton->SetEnabled(false);
        return;
    }
    if (_offerModel->IsExpired(AppContext::ServerTime)) {
        DebugLog::Log("button expired");
        BuyButton->InitText("Expired!", nullptr);
        BuyButton->SetEnabled(false);
        return;
    }
    const auto& price = _offerModel->Definition->Price;
    BuyButton->InitMaterialsPrice(price, [this] { OnBuyButtonClicked(); });
    // Without loaded models the price cannot be checked, so the button shows it but stays
    // disabled.
    const bool affordable = AppContext::Models && AppContext::Models->PlayerModel->HasPlayerMaterials(price, true);
    BuyButton->SetEnabled(affordable);
}

// Called by the countdown set up in Init. The button is not switched off here directly:
// RefreshProductPrice compares the offer with the server time again and shows the expired text
// only if that agrees.
void ShopOfferBehaviour::OnExpired() {
    RefreshProductPrice();
    if (_offerModel)
        DebugLog::Log("******* EXPIRED ********* now:" + AppContext::ServerTime.ToIsoString() +
                      " expireat:" + _offerModel->Session->ExpireAt.ToIsoString());
}

void ShopOfferBehaviour::ShowInfoPopup(const std::string& title, const std::string& message) {
    WarningPopup::WarningPopup::Open(title, message);
}

void ShopOfferBehaviour::OnBuyButtonClicked() {
    if (!_offerModel) return;
    // A tap that lands after the expiry or the last purchase, before the card was refreshed.
    if (_offerModel->IsSoldOut() || _offerModel->IsExpired(AppContext::ServerTime)) return Refresh();
    // Free offers have no path of their own; they go through BuyForMaterials, which looks for them
    // after the purchase.
    if (_offerModel->IsForVideoReward())
        BuyForVideoReward();
    else
        BuyForMaterials();
}

void ShopOfferBehaviour::BuyForMaterials() {
    // The local pointer keeps the offer alive to the end of the method, even if the callback or
    // the event destroys this card.
    auto offer = _offerModel;
    if (!TakeOffer(*offer)) return Refresh();
    PaymentManager::ShowRewardPopup("Reward", "Payments successful!", RewardOf(*offer));
    // The callback is copied before the call, so it stays valid while it runs even if the card and
    // its member go away.
    if (auto done = _onBuySuccessful) done();
    // Refresh has to come before the event: an open shop answers the event by destroying its
    // cards, possibly this one, so no member may be used after it.
    Refresh();
    // An open shop rebuilds: a taken free offer goes, the video offers behind it come.
    if (offer->IsForFree() && AppContext::Models) AppContext::Models->ShopModel->Events.OnOfferAdded.Raise({offer.get()});
}

void ShopOfferBehaviour::BuyForVideoReward() {
    // With no video to show, the claim follows at once and still has to pass the shop command.
    if (!IsVideoAvailable()) return OnVideoRewardClaimed();
    // Stays disabled while the video runs, so a second tap cannot start another; the claim and the
    // failure both enable it again.
    if (BuyButton) BuyButton->SetEnabled(false);
    std::string placement;
    if (AppContext::Definitions)
        placement = AppContext::Definitions->GetConfigDefinition(Definition::ConfigDefinition::CONFIG_IRONSOURCE_PLACEMENT_DAILY_AD_OFFER).Value;
    // The two captures do different work: the handle tells whether the card still exists, while
    // the shared offer stays alive without it, so the purchase can be made either way.
    Engine::Handle<ShopOfferBehaviour> self(this);
    auto offer = _offerModel;
    AppContext::AdManager->ShowRewardedVideo(
        placement,
        [self, offer] {
            if (auto* card = self.Get()) return card->OnVideoRewardClaimed();
            // The card closed while the video ran: the player still gets what was watched for.
            TakeOffer(*offer);
        },
        [self](const std::string& message) {
            if (auto* card = self.Get()) card->OnVideoRewardFailed(message);
        });
}

void ShopOfferBehaviour::OnVideoRewardClaimed() {
    auto offer = _offerModel;
    const bool bought = TakeOffer(*offer);
    // Enabled for either outcome, then corrected by Refresh, which disables the button again when
    // the offer is sold out, expired or beyond the player's materials.
    if (BuyButton) BuyButton->SetEnabled(true);
    if (!bought) return Refresh();
    PaymentManager::ShowRewardPopup("Reward", "", RewardOf(*offer));
    if (auto done = _onBuySuccessful) done();
    Refresh();
}

// Nothing was bought, so the offer is unchanged and enabling the button is enough for another try;
// the message is not used.
void ShopOfferBehaviour::OnVideoRewardFailed(const std::string&) {
    if (BuyButton) BuyButton->SetEnabled(true);
}

// Registers the parts and layout values by name. The offer and the callback are left out, since
// Init supplies them at run time.
void ShopOfferBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(ShopOfferBehaviour, "UI.Popups.Shop.ShopOfferBehaviour",
                              field("ShopElement", &ShopOfferBehaviour::ShopElement),
                              field("CountPerRow", &ShopOfferBehaviour::CountPerRow), field("SizeY", &ShopOfferBehaviour::SizeY),
                              field("BackgroundImage", &ShopOfferBehaviour::BackgroundImage),
                              field("CustomSpriteTemplate", &ShopOfferBehaviour::CustomSpriteTemplate),
                              field("TitleText", &ShopOfferBehaviour::TitleText), field("Content", &ShopOfferBehaviour::Content),
                              field("BuyButton", &ShopOfferBehaviour::BuyButton),
                              field("SoldOutObject", &ShopOfferBehaviour::SoldOutObject),
                              field("RemainingTime", &ShopOfferBehaviour::RemainingTime),
                              field("Badge", &ShopOfferBehaviour::Badge),
                              field("OfferGraphicsTemplate", &ShopOfferBehaviour::OfferGraphicsTemplate),
                              field("OfferGraphicsPlusTemplate", &ShopOfferBehaviour::OfferGraphicsPlusTemplate));
}

}  // namespace UI::Popups::Shop
