/*
 * Builds the energy lab popup from the camp model and keeps it in step while it is open. Opening
 * subscribes to the camp events, and RefreshSpirits then rebuilds the cards from scratch, as it
 * does again on each slot purchase or spirit change. A tap on a card opens the detail popup, whose
 * close callback leads back to RecalculateEnergyPerHour. Closing undoes the subscriptions, the
 * listeners and the running tween. The tutorial reaches the open lab through the static handle
 * _instance.
 */
#include "ui/Popups/EnergyLab/EnergyLabPopup.h"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/Transform.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "frame/AppContext.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/Models.h"
#include "ui/Popups/Dialogs/InfoPopup.h"
#include "ui/Widgets/Markers/CampManagerEvent.h"
#include "ui/Popups/EnergyLab/EnergyLabDetailPopup.h"
#include "ui/Popups/EnergyLab/SpiritCardSlotBehaviour.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Tutorial/TutorialComponentTag.h"
#include "ui/Tutorial/TutorialScreen.h"

namespace UI::Popups::SpiritChangePopup {

using SharedComponents::SpiritCardSlotBehaviour;
using SharedComponents::SpiritCardSlotType;

namespace {

// Gives 0 while there are no models, so callers can show or animate the number without a check of
// their own.
std::int32_t LabSpiritsEnergyPerHour() {
    return AppContext::Models ? AppContext::Models->CampModelReadOnly().GetSpiritsGeneratedEnergyRegenerationPerHour() : 0;
}

}  // namespace

EnergyLabPopup* EnergyLabPopup::Open() {
    auto* popup = PopupManager::GetPopup<EnergyLabPopup>();
    if (popup != nullptr) popup->Init(std::make_shared<EnergyLabPopupConfig>());
    return popup;
}

// The subscriptions and button listeners made here are matched one by one in OnDeinitialized;
// anything added here needs its counterpart there.
void EnergyLabPopup::OnInitialized(const std::shared_ptr<PopupConfig>&) {
    _instance = this;
    if (EnergyTankInfoButton) {
        // The sprite is copied so that the listener captures no pointer to this popup.
        const Engine::SpritePtr sprite = EnergyTankInfoSprite;
        Utils::SceneObjectHelper::SetOnClickListener(EnergyTankInfoButton.Get(), [sprite] {
            auto* info = PopupManager::GetPopup<InfoPopup::InfoPopup>();
            if (info == nullptr) return;
            auto config = std::make_shared<InfoPopup::InfoPopupConfig>();
            config->TitleText = "Energy Tank";
            config->BodyText =
                "Tap on the slots to place and replace the spirits in them. Spirits will produce energy for you and "
                "increase your maximum energy storage.";
            config->ImageSprite = sprite;
            info->Init(config);
        });
    }
    if (AppContext::Models) {
        auto& events = AppContext::Models->CampModel->Events;
        // The popup itself is the owner key of both subscriptions, which is what RemoveOwner uses
        // later to drop them.
        events.OnSpiritSlotBought.Add(this, [this] { OnSpiritSlotBought(); });
        events.OnSpiritChanged.Add(this, [this] { OnSpiritChanged(); });
    }
    RefreshSpirits();
    // The first value is written directly. Only later changes are counted up or down by the tween.
    _currentEnergyPerHourValue = LabSpiritsEnergyPerHour();
    if (EnergyPerHourText) EnergyPerHourText->text = "+ " + std::to_string(_currentEnergyPerHourValue) + " / h";
}

void EnergyLabPopup::OnDeinitialized() {
    // The handle is cleared only if it still points here, so that closing an older lab does not
    // unregister a newer one.
    if (_instance.Get() == this) _instance.Reset();
    ClearCards();
    if (EnergyTankInfoButton) Utils::SceneObjectHelper::ClearOnClickListeners(EnergyTankInfoButton.Get());
    if (AppContext::Models) {
        auto& events = AppContext::Models->CampModel->Events;
        events.OnSpiritSlotBought.RemoveOwner(this);
        events.OnSpiritChanged.RemoveOwner(this);
    }
    _energyTween.Kill();
    Game::Camp::CampSceneLinks::ZoomOutCamera();
}

// Leaves the lab without cards. The vector and the holder's children have to be emptied together,
// since the vector only holds handles to components on those children.
void EnergyLabPopup::ClearCards() {
    // Listeners go first because the destroyed cards stay in the hierarchy until the end of the
    // frame. A handle whose card is already gone is skipped.
    for (const auto& card : _cardSlots)
        if (card) card->Deinit();
    if (CardSlotsHolder) Utils::SceneObjectHelper::DestroyChildren(CardSlotsHolder->transform());
    _cardSlots.clear();
}

// Works in two passes: the first creates a card per slot definition, the second adds the hints.
// The second needs the finished anyEmpty flag, which is known only once every card has been made.
// Without models, definitions or a holder the lab stays empty.
void EnergyLabPopup::RefreshSpirits() {
    ClearCards();
    if (!AppContext::Models || !AppContext::Definitions || !CardSlotsHolder) return;
    const auto& camp = *AppContext::Models->CampModel;
    std::vector<std::int32_t> placed = camp.Spirits;
    // Sorts a copy, so the model keeps its own order. Placed spirits 3, 12 and 7 become 12, 7 and
    // 3, and with four slots the fourth card gets -1, which the card treats as empty.
    std::sort(placed.begin(), placed.end(), std::greater<>());

    bool anyEmpty = false;
    std::size_t index = 0;
    for (const auto* slot : AppContext::Definitions->GetSpiritSlotDefinitions()) {
        const std::int32_t spiritId = index < placed.size() ? placed[index] : -1;
        Engine::GameObject* copy = Engine::Instantiate(SpiritCardSlotTemplate, CardSlotsHolder->transform());
        auto* card = copy ? copy->GetComponent<SpiritCardSlotBehaviour>() : nullptr;
        if (card == nullptr) {
            // The index advances even without a card, so each later slot still gets the spirit of
            // its own position.
            ++index;
            continue;
        }
        card->Init(slot->Id, spiritId, [this](std::int32_t slotId, std::int32_t id) { OnSpiritCardClick(slotId, id); });
        _cardSlots.emplace_back(card);
        // The tag is added on each refresh because the earlier first card, with its tag, has been
        // thrown away.
        if (index == 0) copy->AddComponent<Tutorial::TutorialComponentTag>()->Tag = Tutorial::TutorialTag::CAMP_ENERGY_LAB_SELECT_FIRST_SLOT;
        if (card->GetSpiritCardSlotType() == SpiritCardSlotType::EMPTY) anyEmpty = true;
        ++index;
    }

    const auto& inventory = camp.InventorySpirits;
    // No more glows than there are spirits to place: with two in the inventory and three cards
    // without a spirit, only the first two of those cards glow.
    std::size_t glowsLeft = inventory.size();
    for (const auto& card : _cardSlots) {
        if (glowsLeft > 0 && card->GetSpiritId() <= 0) {
            card->ShowAddSpiritGlowIndicator();
            --glowsLeft;
        }
        // A swap is suggested only when no card is EMPTY, since filling an empty slot comes first.
        if (card->GetSpiritId() > 0 && !anyEmpty) {
            const std::int32_t own = AppContext::Definitions->GetSpiritDefinition(card->GetSpiritId()).EnergyRegeneration;
            for (std::int32_t other : inventory) {
                // The comparison is strict, so an equally good spirit gives no hint. One better
                // spirit is enough, hence the break. Against a placed spirit of 10, an inventory
                // of 8 and 10 shows nothing, while 8 and 11 shows the hint.
                if (AppContext::Definitions->GetSpiritDefinition(other).EnergyRegeneration > own) {
                    card->ShowChangeToBetterCardIndicator();
                    break;
                }
            }
        }
    }
}

void EnergyLabPopup::OnSpiritCardClick(std::int32_t slotDefinitionId, std::int32_t spiritId) {
    // Takes the value before the detail popup can change anything, as the starting point of the
    // later count.
    _currentEnergyPerHourValue = LabSpiritsEnergyPerHour();
    auto config = std::make_shared<SpiritChangeDetailPopup::EnergyLabDetailPopupConfig>();
    config->SpiritId = spiritId;
    config->SlotDefinitionId = slotDefinitionId;
    // The detail popup may outlive this lab, so its callback holds a handle and does nothing once
    // the lab is gone.
    const Engine::Handle<EnergyLabPopup> self(this);
    config->ActionOnClose = [self] {
        if (EnergyLabPopup* lab = self.Get()) lab->RecalculateEnergyPerHour();
    };
    if (auto* detail = PopupManager::GetPopup<SpiritChangeDetailPopup::EnergyLabDetailPopup>()) detail->Init(config);
}

// Counts from the last shown or stored value to the model's present one within a second. If a tap
// stored 40 and the lab now yields 55, the text runs from 40 to 55.
void EnergyLabPopup::RecalculateEnergyPerHour() {
    _targetEnergyPerHourValue = LabSpiritsEnergyPerHour();
    // The old tween is stopped first, otherwise two tweens would write the same text in turn.
    _energyTween.Kill();
    const Engine::Handle<EnergyLabPopup> self(this);
    _energyTween = Engine::Tweens::Int(_currentEnergyPerHourValue, _targetEnergyPerHourValue, 1.0f, [self](int value) {
        EnergyLabPopup* lab = self.Get();
        if (lab == nullptr) return;
        // Each step is stored, so a count that is cut short continues from the number on screen.
        lab->_currentEnergyPerHourValue = value;
        if (lab->EnergyPerHourText) lab->EnergyPerHourText->text = std::to_string(value) + " / h";
    });
    _energyTween.SetLink(this);
}

void EnergyLabPopup::TUTORIAL_ClickFirstSlot() {
    EnergyLabPopup* lab = _instance.Get();
    if (lab == nullptr || !lab->CardSlotsHolder) return;
    // Cards of a refresh earlier in this frame are still children until the frame ends.
    for (Engine::Transform* child : lab->CardSlotsHolder->transform()->Children()) {
        // The first live child ends the search, whether or not it has a card with a button.
        if (child->gameObject()->IsMarkedForDestroy()) continue;
        auto* card = child->gameObject()->GetComponent<SpiritCardSlotBehaviour>();
        if (card != nullptr && card->Button) card->Button->onClick.Raise();
        return;
    }
}

void EnergyLabPopup::TUTORIAL_Close() {
    if (EnergyLabPopup* lab = _instance.Get()) lab->ClosePopup();
}

void EnergyLabPopup::RegisterType() {
    using Self = EnergyLabPopup;
    ENGINE_REGISTER_DERIVED_COMPONENT(Self, PopupBase, "UI.Popups.SpiritChangePopup.EnergyLabPopup",
                                      field("EnergyPerHourText", &Self::EnergyPerHourText),
                                      field("SpiritCardSlotTemplate", &Self::SpiritCardSlotTemplate),
                                      field("CardSlotsHolder", &Self::CardSlotsHolder),
                                      field("EnergyTankInfoButton", &Self::EnergyTankInfoButton),
                                      field("EnergyTankInfoSprite", &Self::EnergyTankInfoSprite));
    using Tutorial::TutorialAction;
    // The click and close actions look up the open lab when they run and do nothing if there is
    // none.
    Tutorial::TutorialScreen::SetActionHandler(TutorialAction::ENERGY_LAB_OPEN, [] { Open(); });
    Tutorial::TutorialScreen::SetActionHandler(TutorialAction::ENERGY_LAB_CLICK_FIRST_SLOT, [] { TUTORIAL_ClickFirstSlot(); });
    Tutorial::TutorialScreen::SetActionHandler(TutorialAction::ENERGY_LAB_CLOSE, [] { TUTORIAL_Close(); });
}

}  // namespace UI::Popups::SpiritChangePopup
