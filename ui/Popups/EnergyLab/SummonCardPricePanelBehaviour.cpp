/*
 * Builds one price row per material pair and decides at the tap whether the purchase goes through.
 * Init stores the spirit id, prices and callback before it attaches the click listener, because
 * OnBuyClicked reads all three. A covered price leads to the buy command and then the callback;
 * otherwise a warning popup offers the way to the shop.
 */
#include "ui/Popups/EnergyLab/SummonCardPricePanelBehaviour.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "frame/AppContext.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "gamestate/commands/camp/CampCommands.h"
#include "gamestate/models/Models.h"
#include "ui/Popups/Dialogs/WarningPopup.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Popups/Shop/ShopPopupBehaviour.h"
#include "ui/Widgets/SharedComponents/GameNotificationBehaviour.h"
#include "ui/Widgets/SharedComponents/MaterialInfoBehaviour.h"

namespace UI::Popups::SpiritSummonPopup {

namespace {

// Missing models count as not affordable, so the buy command is never built without them.
bool SummonPanelHoldsInFull(const std::vector<Definition::MaterialPair>& prices) {
    return AppContext::Models && AppContext::Models->PlayerModelReadOnly().HasPlayerMaterials(prices, true);
}

}  // namespace

void SummonCardPricePanelBehaviour::Init(std::int32_t spiritId, std::vector<Definition::MaterialPair> prices,
                                         std::function<void()> onBuyCallback) {
    _spiritId = spiritId;
    // The parameter is moved from here, so the code below has to read _prices instead.
    _prices = std::move(prices);
    _onBuyCallback = std::move(onBuyCallback);
    if (PricesContent) {
        // Old rows go first, so a second Init does not stack new prices on the previous ones.
        Utils::SceneObjectHelper::DestroyChildren(PricesContent->transform());
        for (const auto& pair : _prices) {
            Engine::GameObject* copy = Engine::Instantiate(MaterialTemplate, PricesContent->transform());
            if (auto* info = copy ? copy->GetComponent<SharedComponents::MaterialInfoBehaviour>() : nullptr)
                info->Init(pair, "", true);
        }
    }
    if (GameNotification && !SummonPanelHoldsInFull(_prices)) GameNotification->SetHiddenByOverride(true);
    Utils::SceneObjectHelper::SetOnClickListener(BuyButton.Get(), [this] { OnBuyClicked(); });
}

void SummonCardPricePanelBehaviour::SetAlpha(float alpha) {
    // The assigned group wins; without one the group on this object is used, and if that is
    // missing too nothing changes.
    if (Engine::CanvasGroup* group = CanvasGroup ? CanvasGroup.Get() : gameObject()->GetComponent<Engine::CanvasGroup>())
        group->alpha = alpha;
}

void SummonCardPricePanelBehaviour::OnBuyClicked() {
    // Checked again at the tap because the inventory may have changed since Init.
    if (SummonPanelHoldsInFull(_prices)) {
        Commands::Camp::CampSummonCardBuyCommand buy(_spiritId, _prices);
        // Runs after the command has been constructed; an empty callback is skipped.
        if (_onBuyCallback) _onBuyCallback();
        return;
    }
    auto* warning = PopupManager::GetPopup<WarningPopup::WarningPopup>();
    if (warning == nullptr) return;
    auto config = std::make_shared<WarningPopup::WarningPopupConfig>();
    config->TitleText = "Not enought materials!";
    config->MainText = "You don't have enought materials to buy spirit!\nWant to buy more?";
    config->ConfirmButtonText = "Shop";
    config->ShowCloseButton = true;
    // The action captures nothing, so it does not depend on this panel still existing when the
    // button is pressed.
    config->ConfirmButtonClickedAction = [] { Shop::ShopPopupBehaviour::Open(SHOP_CATEGORY_FOR_SUMMONING); };
    warning->Init(config);
}

void SummonCardPricePanelBehaviour::RegisterType() {
    using Self = SummonCardPricePanelBehaviour;
    ENGINE_REGISTER_COMPONENT(Self, "UI.Popups.SpiritSummonPopup.SummonCardPricePanelBehaviour",
                              field("MaterialTemplate", &Self::MaterialTemplate),
                              field("PricesContent", &Self::PricesContent), field("BuyButton", &Self::BuyButton),
                              field("GameNotification", &Self::GameNotification),
                              field("CanvasGroup", &Self::CanvasGroup));
}

}  // namespace UI::Popups::SpiritSummonPopup
