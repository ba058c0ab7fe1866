/*
 * Lets the player place, swap or remove the spirit in one slot. _selectedSpiritId holds the slot's
 * occupant, with zero or less meaning empty, and RefreshSpirits redraws the card and the inventory
 * from it and the camp model. A tap on an inventory item flies a copy to the card, and the placing
 * command is issued only on landing. The model's change event also leads to RefreshSpirits, so
 * that method must be able to run at any time while the popup is open. The tutorial reaches the
 * current popup through the static _instance.
 */
#include "ui/Popups/EnergyLab/EnergyLabDetailPopup.h"

#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "frame/AppContext.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "gamestate/commands/camp/CampCommands.h"
#include "gamestate/models/Models.h"
#include "ui/Popups/EnergyLab/EnergyLabCardAnimatorBehaviour.h"
#include "ui/Popups/EnergyLab/SpiritCardSlotBehaviour.h"
#include "ui/Popups/Museum/InventoryItemBehaviour.h"
#include "ui/Popups/EnergyLab/SpiritSummonPopup.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Tutorial/TutorialComponentTag.h"
#include "ui/Tutorial/TutorialScreen.h"
#include "ui/Widgets/SharedComponents/GameNotificationBehaviour.h"

namespace UI::Popups::SpiritChangeDetailPopup {

void EnergyLabDetailPopup::OnInitialized(const std::shared_ptr<PopupConfig>& base) {
    _config = std::dynamic_pointer_cast<EnergyLabDetailPopupConfig>(base);
    // Returning here leaves the popup without listeners, subscription or tutorial access.
    if (!_config) {
        Engine::Log::Error("EnergyLabDetailPopup opened without an EnergyLabDetailPopupConfig");
        return;
    }
    _instance = this;
    _selectedSpiritId = _config->SpiritId;
    _selectedSlotDefId = _config->SlotDefinitionId;
    // Added under this as owner, which is how RemoveOwner finds it on closing.
    if (AppContext::Models) AppContext::Models->CampModel->Events.OnSpiritChanged.Add(this, [this] { RefreshSpirits(); });
    Utils::SceneObjectHelper::SetOnClickListener(RemoveButton.Get(), [this] { OnRemoveClicked(); });
    Utils::SceneObjectHelper::SetOnClickListener(SummoningButton.Get(), [this] { OnSummoningButtonClicked(); });
    // Comes after both ids are set, because the slot card is drawn from them.
    RefreshSpirits();
}

void EnergyLabDetailPopup::OnDeinitialized() {
    // Reset only if it still points here, so a popup opened since then keeps its place.
    if (_instance.Get() == this) _instance.Reset();
    if (SpiritCardSlot) SpiritCardSlot->Deinit();
    Utils::SceneObjectHelper::ClearOnClickListeners(RemoveButton.Get());
    // Otherwise a later change in the camp would still call into this closed popup.
    if (AppContext::Models) AppContext::Models->CampModel->Events.OnSpiritChanged.RemoveOwner(this);
    // A spirit still in flight is not placed once the slot is closed: the lab has already
    // counted its energy per hour.
    if (CardAnimatorBehaviour) CardAnimatorBehaviour->CancelFlight();
    // Comes last, when the subscription and the flight are gone, so changes it makes in the camp
    // do not redraw this popup.
    if (_config && _config->ActionOnClose) _config->ActionOnClose();
}

void EnergyLabDetailPopup::RefreshSpirits() {
    // There is something to remove only while the slot is occupied.
    if (RemoveButton) RemoveButton->gameObject()->SetActive(_selectedSpiritId > 0);
    if (SpiritCardSlot) SpiritCardSlot->Init(_selectedSlotDefId, _selectedSpiritId, nullptr);
    if (!AppContext::Models || !SpiritsHolder) return;
    // The list is rebuilt from nothing on each refresh, so item pointers from before this line
    // must not be kept.
    Utils::SceneObjectHelper::DestroyChildren(SpiritsHolder->transform());
    const auto& inventory = AppContext::Models->CampModel->InventorySpirits;
    bool first = true;
    for (std::int32_t spiritId : inventory) {
        Engine::GameObject* copy = Engine::Instantiate(InventoryItemTemplate, SpiritsHolder->transform());
        auto* item = copy ? copy->GetComponent<InventoryItemBehaviour>() : nullptr;
        if (item == nullptr) continue;
        // A later refresh may destroy this item, so the click looks it up through the handle and
        // is ignored if it is gone.
        const Engine::Handle<InventoryItemBehaviour> handle(item);
        item->InitSpirit(spiritId, [this, handle](std::int32_t id) { OnSpiritInInventoryClicked(id, handle.Get()); });
        // Cleared only after an item was really built: if the first copy fails, the second carries
        // the tutorial tag and the notification.
        if (first) {
            copy->AddComponent<Tutorial::TutorialComponentTag>()->Tag = Tutorial::TutorialTag::CAMP_ENERGY_LAB_DETAIL_SELECT_FIRST_SPIRIT;
            if (item->GameNotification) item->GameNotification->SetGameNotificationTypes({GameNotificationType::SPIRIT_PLACEMENT});
            first = false;
        }
    }
    if (InventoryTitleText) InventoryTitleText->SetActive(!inventory.empty());
    StartRoutine(LayoutFix());
}

Engine::Routine EnergyLabDetailPopup::LayoutFix() {
    // Waits for the rest of this frame's changes to the list before the layout is forced.
    co_await Engine::Wait::EndOfFrame();
    // The holder serves only as a switch here, since the update takes no target.
    if (HolderToFixLayout) Engine::Canvas::ForceUpdateCanvases();
}

void EnergyLabDetailPopup::OnSpiritInInventoryClicked(std::int32_t spiritId, InventoryItemBehaviour* item) {
    if (!IsOpen() || item == nullptr) return;
    // Read before anything is redrawn, because a refresh destroys the item.
    const Engine::Vector3 from = item->transform()->position();
    // Hidden at once, so the spirit is not seen both in the list and in flight, and cannot be
    // tapped twice.
    item->gameObject()->SetActive(false);
    auto place = [this, spiritId] {
        // Tested again because the popup may have closed between the tap and the landing.
        if (!IsOpen()) return;
        // Takes the old occupant and the new one, so it must come before the assignment below.
        // With 4 in the slot and 7 tapped it gets (4, 7), and with an empty slot (0, 7).
        Commands::Camp::CampSpiritAddToSlotCommand add(_selectedSpiritId, spiritId);
        _selectedSpiritId = spiritId;
        // Needed even though the model's event refreshes too: an event raised during the command
        // would still draw the old _selectedSpiritId.
        RefreshSpirits();
    };
    // Without an animator the spirit is placed immediately.
    if (CardAnimatorBehaviour)
        CardAnimatorBehaviour->AnimateSpiritToCardSlot(from, spiritId, place);
    else
        place();
}

void EnergyLabDetailPopup::OnRemoveClicked() {
    if (!IsOpen() || _selectedSpiritId <= 0) return;
    // Zero as the new spirit empties the slot: with 7 in it the command gets (7, 0).
    Commands::Camp::CampSpiritAddToSlotCommand remove(_selectedSpiritId, 0);
    _selectedSpiritId = 0;
    RefreshSpirits();
}

// This popup stays open beneath, as nothing here closes it.
void EnergyLabDetailPopup::OnSummoningButtonClicked() { SpiritSummonPopup::SpiritSummonPopup::Open(false); }

void EnergyLabDetailPopup::TUTORIAL_ClickFirstSpirit() {
    EnergyLabDetailPopup* detail = _instance.Get();
    if (detail == nullptr || !detail->SpiritsHolder) return;
    for (Engine::Transform* child : detail->SpiritsHolder->transform()->Children()) {
        // After a refresh, old items can still be among the children while they wait to be
        // destroyed; clicking one would act on a stale entry.
        if (child->gameObject()->IsMarkedForDestroy()) continue;
        auto* item = child->gameObject()->GetComponent<InventoryItemBehaviour>();
        // Raises the button's own event, so its listeners run as they do for a player's tap.
        if (item != nullptr && item->Button) item->Button->onClick.Raise();
        // Stops at the first live child even if it has no button, so at most one spirit is
        // clicked.
        return;
    }
}

void EnergyLabDetailPopup::TUTORIAL_ClickDone() {
    if (EnergyLabDetailPopup* detail = _instance.Get()) detail->ClosePopup();
}

void EnergyLabDetailPopup::RegisterType() {
    using Self = EnergyLabDetailPopup;
    ENGINE_REGISTER_DERIVED_COMPONENT(Self, PopupBase, "UI.Popups.SpiritChangeDetailPopup.EnergyLabDetailPopup",
                                      field("SummoningButton", &Self::SummoningButton),
                                      field("RemoveButton", &Self::RemoveButton),
                                      field("SpiritCardSlot", &Self::SpiritCardSlot),
                                      field("InventoryItemTemplate", &Self::InventoryItemTemplate),
                                      field("InventoryTitleText", &Self::InventoryTitleText),
                                      field("SpiritsHolder", &Self::SpiritsHolder),
                                      field("HolderToFixLayout", &Self::HolderToFixLayout),
                                      field("CardAnimatorBehaviour", &Self::CardAnimatorBehaviour),
                                      field("PlayerInfo", &Self::PlayerInfo));
    using Tutorial::TutorialAction;
    // Set once with the type, not per popup. The handlers look up _instance when they run and do
    // nothing if no popup is open.
    Tutorial::TutorialScreen::SetActionHandler(TutorialAction::ENERGY_DETAIL_LAB_CLICK_FIRST_SPIRIT,
                                               [] { TUTORIAL_ClickFirstSpirit(); });
    Tutorial::TutorialScreen::SetActionHandler(TutorialAction::ENERGY_DETAIL_LAB_CLICK_DONE, [] { TUTORIAL_ClickDone(); });
}

}  // namespace UI::Popups::SpiritChangeDetailPopup
