/*
 * Binds an item to a decoration definition and derives its button from the camp model. Init looks
 * up the definition, refreshes the button and subscribes to the camp's decoration events, which
 * lead back to Refresh. Clicks issue camp commands and do not touch the button themselves. The
 * subscriptions are keyed by this item, which is how Deinit finds them.
 */
#include "ui/Popups/Trailer/TrailerDecorationItem.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Graphic.h"
#include "frame/AppContext.h"
#include "gamestate/commands/camp/CampCommands.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/Models.h"
#include "gamestate/services/AssetManager.h"
#include "ui/Widgets/SharedComponents/BuyButtonBehaviour.h"

namespace UI::Popups::TrailerPopup {

void TrailerDecorationItem::Init(std::int32_t decorationId) {
    _decorationDefinition = AppContext::Definitions->GetCampTrailerDecorationDefinition(decorationId);
    if (_decorationDefinition == nullptr) {
        Engine::Log::Error("No camp trailer decoration definition with id " + std::to_string(decorationId));
        // The definition is already null here, so Refresh and the click handlers return early;
        // this also ends the subscriptions of the previous decoration.
        Deinit();
        return;
    }
    if (DecorationItemImage) DecorationItemImage->sprite = Managers::AssetManager::GetTrailerDecorationSprite(decorationId);
    Refresh();
    // An item reused for another record listens once.
    Deinit();
    auto& events = AppContext::Models->CampModelReadOnly().GetEvents();
    events.OnTrailerDecorationPlaced.Add(this, [this] { Refresh(); });
    events.OnTrailerDecorationBought.Add(this, [this] { Refresh(); });
}

void TrailerDecorationItem::Refresh() {
    const auto* decoration = _decorationDefinition;
    auto* button = BuyButton.Get();
    // Without a definition, a button or the models, the button is left as it is.
    if (decoration == nullptr || button == nullptr || !AppContext::Models) return;
    const auto& camp = AppContext::Models->CampModelReadOnly();
    const auto* trailer = camp.GetTrailer(decoration->TrailerId);
    if (trailer == nullptr) return;

    if (trailer->GetLevel() < decoration->TrailerLevelReq) {
        // Below the required level the button appears only if the trailer can be upgraded to that
        // level. For a requirement of 3 and a trailer at 2, it shows the decoration's price and
        // its click upgrades first; if the upgrade is not possible, it is hidden.
        const bool upgradable = trailer->IsPossibleToUpgrade(decoration->TrailerLevelReq);
        button->gameObject()->SetActive(upgradable);
        if (upgradable) button->InitMaterialsPrice(decoration->Prices, [this] { OnUpgradeAndBuyClicked(); });
        return;
    }
    button->gameObject()->SetActive(true);
    // The decoration in the slot keeps its button, but disabled. One that is owned and not placed
    // offers placing, and one that is not owned offers its price.
    const bool placed = trailer->GetDecorationIdOnSlot(decoration->DecorationType) == decoration->Id;
    if (camp.HasTrailerDecorationInInventory(decoration->Id))
        button->InitText(PLACE_TEXT, [this] { OnPlaceClicked(); });
    else
        button->InitMaterialsPrice(decoration->Prices, [this] { OnBuyClicked(); });
    button->SetEnabled(!placed);
}

void TrailerDecorationItem::OnUpgradeAndBuyClicked() {
    if (_decorationDefinition == nullptr) return;
    // The upgrade goes before the purchase, because this path is for decorations whose level the
    // trailer has not reached yet.
    Commands::Camp::CampTrailerUpgradeCommand upgrade(_decorationDefinition->TrailerId);
    OnBuyClicked();
}

void TrailerDecorationItem::OnBuyClicked() {
    if (_decorationDefinition == nullptr) return;
    // Buying also places: both commands get the same id, and the purchase must come first so that
    // there is something to place.
    const std::int32_t id = _decorationDefinition->Id;
    Commands::Camp::CampTrailerDecorationBuyCommand buy(id);
    Commands::Camp::CampTrailerDecorationPlaceCommand place(id);
}

void TrailerDecorationItem::OnPlaceClicked() {
    if (_decorationDefinition == nullptr) return;
    Commands::Camp::CampTrailerDecorationPlaceCommand place(_decorationDefinition->Id);
}

void TrailerDecorationItem::Deinit() {
    // OnDestroy leads here too, when the models may already be gone. The definition is kept, since
    // Init calls this after storing it and the clicks still need it.
    if (!AppContext::Models) return;
    auto& events = AppContext::Models->CampModelReadOnly().GetEvents();
    events.OnTrailerDecorationPlaced.RemoveOwner(this);
    events.OnTrailerDecorationBought.RemoveOwner(this);
}

void TrailerDecorationItem::RegisterType() {
    using Self = TrailerDecorationItem;
    ENGINE_REGISTER_COMPONENT(Self, "UI.Popups.TrailerPopup.TrailerDecorationItem",
                              field("DecorationItemImage", &Self::DecorationItemImage), field("BuyButton", &Self::BuyButton));
}

}  // namespace UI::Popups::TrailerPopup
