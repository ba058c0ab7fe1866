/*
 * Shows one spirit slot in one of four states and passes its taps on. Init works the state out
 * anew from the player's fame, the purchased slots and the given spirit, tested in that order, and
 * shows the one holder that belongs to it. The main button then calls the owner's callback and the
 * buy button issues the purchase command. The card does not follow the model by itself, so its
 * owner has to call Init again or replace it after a change. Both hint indicators start hidden and
 * are switched on by the owner after Init.
 */
#include "ui/Popups/EnergyLab/SpiritCardSlotBehaviour.h"

#include <string>

#include "engine/Log.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "frame/AppContext.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "gamestate/commands/camp/CampCommands.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/Models.h"
#include "gamestate/services/AssetManager.h"
#include "ui/Widgets/SharedComponents/MaterialInfoBehaviour.h"

namespace UI::SharedComponents {

namespace {

// The inventory count of this material is what a slot's FameToUnlock is measured against.
constexpr std::int32_t SPIRIT_SLOT_FAME_MATERIAL_ID = 5;

// Scene references may be unset, so a card layout that lacks a part simply goes without it. The
// same holds for SlotCardSetText.
void SlotCardSetShown(const Engine::Handle<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SlotCardSetText(const Engine::Handle<Engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

}  // namespace

// Can be called repeatedly on the same card, because the old hints and listeners are removed
// before the new state is worked out. Each return below leaves just the listeners that its state
// needs.
void SpiritCardSlotBehaviour::Init(std::int32_t slotDefinitionId, std::int32_t spiritId, ClickCallback onClickCallback) {
    using Utils::SceneObjectHelper;
    _spiritId = spiritId;
    _onClickCallback = std::move(onClickCallback);
    // The definition is only borrowed, so the definitions must stay loaded for as long as the card
    // can be tapped.
    _slotDefinition = AppContext::Definitions ? AppContext::Definitions->GetSpiritSlotDefinition(slotDefinitionId) : nullptr;
    SlotCardSetShown(AddSpiritGlowIndicator, false);
    SlotCardSetShown(ChangeBetterCardIndicator, false);
    SceneObjectHelper::ClearOnClickListeners(Button.Get());
    SceneObjectHelper::ClearOnClickListeners(BuyButton.Get());
    // The listeners are already gone here, so a card without a definition or models does not react
    // to taps. Its holders stay as they were.
    if (_slotDefinition == nullptr || !AppContext::Models) {
        Engine::Log::Error("SpiritCardSlotBehaviour: no spirit slot " + std::to_string(slotDefinitionId));
        return;
    }
    const auto& player = AppContext::Models->PlayerModelReadOnly();
    const auto& camp = AppContext::Models->CampModelReadOnly();

    // Reaching the amount is enough: with FameToUnlock at 500, a player with 499 sees the slot
    // locked and one with 500 gets to the purchase check.
    if (player.GetMaterialCountInInventory(SPIRIT_SLOT_FAME_MATERIAL_ID) < _slotDefinition->FameToUnlock) {
        _spiritCardSlotType = SpiritCardSlotType::LOCKED;
        SlotCardSetShown(LockedHolder, true);
        SlotCardSetShown(EmptyHolder, false);
        SlotCardSetShown(CardHolder, false);
        SlotCardSetShown(PriceHolder, false);
        SlotCardSetText(FameLockedText, std::to_string(_slotDefinition->FameToUnlock));
        // A locked card ends without any listener, so tapping it does nothing.
        return;
    }
    if (!camp.IsSpiritSlotPurchased(_slotDefinition->Id)) {
        _spiritCardSlotType = SpiritCardSlotType::UNLOCKED;
        SlotCardSetShown(LockedHolder, false);
        SlotCardSetShown(EmptyHolder, false);
        SlotCardSetShown(CardHolder, false);
        SlotCardSetShown(PriceHolder, true);
        // Only the first entry of the price list is displayed. The check for an empty list is
        // needed because front() on an empty vector is undefined.
        if (Price && !_slotDefinition->Prices.empty()) Price->Init(_slotDefinition->Prices.front(), "", true);
        // For sale, only the buy button reacts. The owner's callback is not reached until the slot
        // has been purchased.
        SceneObjectHelper::SetOnClickListener(BuyButton.Get(), [this] { OnClickBuySlot(); });
        return;
    }
    SlotCardSetShown(LockedHolder, false);
    SlotCardSetShown(PriceHolder, false);
    // The lab passes -1 for a slot without a spirit, and 0 counts as empty as well.
    if (_spiritId <= 0) {
        _spiritCardSlotType = SpiritCardSlotType::EMPTY;
        SlotCardSetShown(EmptyHolder, true);
        SlotCardSetShown(CardHolder, false);
    } else {
        _spiritCardSlotType = SpiritCardSlotType::USED;
        SlotCardSetShown(EmptyHolder, false);
        SlotCardSetShown(CardHolder, true);
        const auto& spirit = AppContext::Definitions->GetSpiritDefinition(_spiritId);
        SlotCardSetText(SpiritNameText, spirit.LocaName);
        // The number on the card is the energy capacity, while the lab's swap hint compares
        // EnergyRegeneration. A card with the higher number can therefore still be offered a swap.
        SlotCardSetText(SpiritEnergyText, std::to_string(spirit.EnergyCapacity));
        if (SpiritImage) SpiritImage->sprite = Managers::AssetManager::GetSpiritSprite(_spiritId);
    }
    // Empty and used cards share this listener, and the owner tells them apart by the spirit id it
    // receives.
    SceneObjectHelper::SetOnClickListener(Button.Get(), [this] { OnClicked(); });
}

// Asks the indicator object itself instead of a separate flag, and answers false if the card has
// no indicator.
bool SpiritCardSlotBehaviour::IsAddSpiritGlowShown() const {
    return AddSpiritGlowIndicator && AddSpiritGlowIndicator->activeSelf();
}

bool SpiritCardSlotBehaviour::IsChangeToBetterCardShown() const {
    return ChangeBetterCardIndicator && ChangeBetterCardIndicator->activeSelf();
}

void SpiritCardSlotBehaviour::ShowAddSpiritGlowIndicator() { SlotCardSetShown(AddSpiritGlowIndicator, true); }

void SpiritCardSlotBehaviour::ShowChangeToBetterCardIndicator() { SlotCardSetShown(ChangeBetterCardIndicator, true); }

// Both checks are needed: the callback may be empty, and the definition is null after a failed
// Init.
void SpiritCardSlotBehaviour::OnClicked() {
    if (_onClickCallback && _slotDefinition != nullptr) _onClickCallback(_slotDefinition->Id, _spiritId);
}

void SpiritCardSlotBehaviour::OnClickBuySlot() {
    // Creating the command object is all that happens here. The card is not redrawn on the spot;
    // the lab rebuilds its cards when OnSpiritSlotBought is raised.
    if (_slotDefinition != nullptr) Commands::Camp::CampSpiritSlotBuyCommand buy(_slotDefinition->Id);
}

// May run twice for one card, once from the owner's cleanup and again from OnDestroy, so it must
// stay repeatable.
void SpiritCardSlotBehaviour::Deinit() {
    Utils::SceneObjectHelper::ClearOnClickListeners(Button.Get());
    Utils::SceneObjectHelper::ClearOnClickListeners(BuyButton.Get());
}

void SpiritCardSlotBehaviour::RegisterType() {
    using Self = SpiritCardSlotBehaviour;
    ENGINE_REGISTER_COMPONENT(Self, "UI.SharedComponents.SpiritCardSlotBehaviour",
                              field("SpiritEnergyText", &Self::SpiritEnergyText),
                              field("SpiritNameText", &Self::SpiritNameText),
                              field("FameLockedText", &Self::FameLockedText), field("SpiritImage", &Self::SpiritImage),
                              field("Price", &Self::Price), field("Button", &Self::Button),
                              field("BuyButton", &Self::BuyButton),
                              field("AddSpiritGlowIndicator", &Self::AddSpiritGlowIndicator),
                              field("ChangeBetterCardIndicator", &Self::ChangeBetterCardIndicator),
                              field("LockedHolder", &Self::LockedHolder), field("EmptyHolder", &Self::EmptyHolder),
                              field("CardHolder", &Self::CardHolder), field("PriceHolder", &Self::PriceHolder));
}

}  // namespace UI::SharedComponents
