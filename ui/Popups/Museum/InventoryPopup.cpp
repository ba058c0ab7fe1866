/*
 * Turns the choice of a tab into a list of item views under ItemsHolder. A toggle's listener first
 * sets which toggle looks on and then calls that tab's handler, and the handlers all go through
 * Rebuild, which empties the holder and passes on a function that instantiates one item at a time.
 * The handlers read the player and camp models when they run, so a list is a snapshot until the
 * next rebuild. The listeners capture this and are taken off again in OnDeinitialized.
 */
#include "ui/Popups/Museum/InventoryPopup.h"

#include <cmath>
#include <utility>

#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Selectable.h"
#include "frame/AppContext.h"
#include "frame/DebugLog.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/Models.h"
#include "ui/Popups/Museum/InventoryItemBehaviour.h"

namespace UI::Popups::InventoryPopup {

using SharedComponents::InventoryItemBehaviour;

void InventoryPopup::OnInitialized(const std::shared_ptr<PopupConfig>& config) {
    DebugLog::Log("DEBUG - UI - inventory popup");
    // A null config, or one of another type, casts to null and is replaced by a default one, so
    // _config is set from here on.
    _config = std::dynamic_pointer_cast<InventoryPopupConfig>(config);
    if (!_config) _config = std::make_shared<InventoryPopupConfig>();
    // The six toggles are one tab group: the tab tapped shows as on, the others as off.
    const std::pair<Engine::Toggle*, void (InventoryPopup::*)(bool)> tabs[] = {
        {ShardsButton.Get(), &InventoryPopup::OnShardsClicked},
        {MaterialsButton.Get(), &InventoryPopup::OnMaterialsClicked},
        {ArtifactsButton.Get(), &InventoryPopup::OnArtifactsClicked},
        {QuestItemsButton.Get(), &InventoryPopup::OnQuestItemsClicked},
        {SpiritsButton.Get(), &InventoryPopup::OnSpiritsClicked},
        {ChestsButton.Get(), &InventoryPopup::OnChestsClicked}};
    // The toggle and the handler are copied into each lambda, because the tabs array is gone once
    // this method returns.
    for (const auto& tab : tabs)
        Utils::SceneObjectHelper::SetOnValueChangedListener(tab.first, [this, toggle = tab.first, handler = tab.second](bool value) {
            // A tap on the tab already shown turns its toggle off and arrives with false; ShowTab
            // switches it back on and the handler rebuilds the same list.
            ShowTab(toggle);
            (this->*handler)(value);
        });
    // Whatever the toggles show, the popup opens on the materials.
    if (Engine::Toggle* materials = MaterialsButton.Get()) materials->onValueChanged.Raise(false);
    else OnMaterialsClicked(false);
}

// Sets the toggles without notifying: a notifying set would raise their listeners, which call
// ShowTab again and rebuild lists nobody asked for. Toggles that are not wired are skipped.
void InventoryPopup::ShowTab(Engine::Toggle* chosen) {
    for (auto* toggle : {ShardsButton.Get(), MaterialsButton.Get(), ArtifactsButton.Get(), QuestItemsButton.Get(),
                         SpiritsButton.Get(), ChestsButton.Get()})
        if (toggle != nullptr) toggle->SetIsOnWithoutNotify(toggle == chosen);
}

void InventoryPopup::OnDeinitialized() {
    for (auto* toggle : {ShardsButton.Get(), MaterialsButton.Get(), ArtifactsButton.Get(), QuestItemsButton.Get(),
                         SpiritsButton.Get(), ChestsButton.Get()})
        Utils::SceneObjectHelper::ClearOnValueChangedListeners(toggle);
}

// Shared frame of the tab lists: the caller's fill decides which items appear and calls add once
// for each.
template <class Fill>
void InventoryPopup::Rebuild(Fill fill) {
    Engine::Transform* holder = ItemsHolder.Get();
    // Leaves before anything is destroyed, so without data the old list stays. The fill functions
    // rely on this check when they use Models and Definitions unguarded.
    if (holder == nullptr || !AppContext::Models || !AppContext::Definitions) return;
    Utils::SceneObjectHelper::DestroyChildren(holder);
    // Gives null when no object is created or the template lacks the item component, so callers
    // test the result. It refers to locals of Rebuild and must not be kept after fill returns.
    auto add = [&]() -> InventoryItemBehaviour* {
        Engine::GameObject* item = Engine::Instantiate(InventoryItemTemplate, holder);
        return item ? item->GetComponent<InventoryItemBehaviour>() : nullptr;
    };
    fill(add);
}

void InventoryPopup::ShowCategory(Definition::MaterialCategoryEnum category) {
    Rebuild([category](auto add) {
        for (const auto& entry : AppContext::Models->PlayerModel->GetMaterialsInventoryByCategory(category))
            if (InventoryItemBehaviour* item = add()) item->InitMaterial(entry->Id);
    });
}

// These four tabs differ only in the category they ask for. The bool is ignored because on and off
// lead to the same rebuild.
void InventoryPopup::OnMaterialsClicked(bool) { ShowCategory(Definition::MaterialCategoryEnum::MATERIAL); }
void InventoryPopup::OnShardsClicked(bool) { ShowCategory(Definition::MaterialCategoryEnum::SHARDS); }
void InventoryPopup::OnChestsClicked(bool) { ShowCategory(Definition::MaterialCategoryEnum::CHESTS); }
void InventoryPopup::OnQuestItemsClicked(bool) { ShowCategory(Definition::MaterialCategoryEnum::VISIBLE_TOKENS); }

void InventoryPopup::OnSpiritsClicked(bool) {
    Rebuild([](auto add) {
        for (std::int32_t spiritId : AppContext::Models->CampModel->GetInventorySpirits())
            if (InventoryItemBehaviour* item = add()) item->InitSpirit(spiritId, nullptr);
    });
}

// Fills the list in two passes from two sources: part counts from the player's materials, then
// assembled artifacts from the museum model. The first pass does not look at the second, so an
// artifact with both gets two entries.
void InventoryPopup::OnArtifactsClicked(bool) {
    Rebuild([](auto add) {
        const auto& player = *AppContext::Models->PlayerModel;
        for (const auto* artifact : AppContext::Definitions->GetCampArtifactDefinitions()) {
            // The count is a double and is rounded down for display: 7.6 parts held of 10 needed
            // are passed on as 7 and 10.
            const double held = player.GetMaterialCountInInventory(artifact->PartMaterial.Id);
            if (held <= 0) continue;
            if (InventoryItemBehaviour* item = add())
                item->InitArtifact(artifact->Id, static_cast<int>(std::floor(held)), artifact->PartMaterial.Amount);
        }
        // An assembled artifact has no part count of its own, so the needed amount goes in for
        // both numbers, such as 10 and 10, and it reads as complete.
        for (std::int32_t artifactId : AppContext::Models->CampModel->GetMuseumModel().GetInventoryArtifacts()) {
            const int parts = AppContext::Definitions->GetCampArtifactDefinition(artifactId).PartMaterial.Amount;
            if (InventoryItemBehaviour* item = add()) item->InitArtifact(artifactId, parts, parts);
        }
    });
}

void InventoryPopup::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(InventoryPopup, PopupBase, "UI.Popups.InventoryPopup.InventoryPopup",
                                      field("ItemsHolder", &InventoryPopup::ItemsHolder),
                                      field("InventoryItemTemplate", &InventoryPopup::InventoryItemTemplate),
                                      field("ShardsButton", &InventoryPopup::ShardsButton),
                                      field("MaterialsButton", &InventoryPopup::MaterialsButton),
                                      field("ArtifactsButton", &InventoryPopup::ArtifactsButton),
                                      field("QuestItemsButton", &InventoryPopup::QuestItemsButton),
                                      field("SpiritsButton", &InventoryPopup::SpiritsButton),
                                      field("ChestsButton", &InventoryPopup::ChestsButton));
}

}  // namespace UI::Popups::InventoryPopup
