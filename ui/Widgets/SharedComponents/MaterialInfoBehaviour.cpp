/*
 * Shows a material's icon, amount and name through several Init overloads that differ in how the
 * amount becomes text. Those taking a number can also tie the text colour to the inventory, by way
 * of a subscription keyed on this component. The stored id and amount feed that colour rule, so
 * they must be set before the subscription is switched on. Disabling the component drops the
 * subscription, and Init or SetupAutoColorUpdate(true) sets it up again.
 */
#include "ui/Widgets/SharedComponents/MaterialInfoBehaviour.h"

#include "engine/Numbers.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "gamestate/services/AssetManager.h"
#include "ui/Widgets/Hud/HudModels.h"

namespace UI::SharedComponents {

void MaterialInfoBehaviour::Init(std::int32_t materialId, double amount, bool updateMaterialColorByInventory,
                                 const std::string& nameText) {
    _materialId = materialId;
    _materialAmount = amount;
    if (NameText) NameText->text = nameText;
    if (MaterialImage) MaterialImage->sprite = Managers::AssetManager::GetMaterialSprite(materialId);
    if (ProgressText) ProgressText->text = Engine::Numbers::FormatFixed(amount, 0);
    // Must follow the two assignments at the top, since enabling computes the colour at once from
    // _materialId and _materialAmount.
    SetupAutoColorUpdate(updateMaterialColorByInventory);
}

void MaterialInfoBehaviour::Init(const Definition::MaterialPair& pair, const std::string& nameText,
                                 bool updateMaterialColorByInventory) {
    _materialId = pair.Id;
    _materialAmount = pair.Amount;
    Init(pair.Id, Engine::Numbers::Format(pair.Amount), nameText);
    // The text overload called above ends by switching the colour updates off, so the caller's
    // choice has to be applied after it.
    SetupAutoColorUpdate(updateMaterialColorByInventory);
}

// Leaves _materialId and _materialAmount alone, as free text has no amount to compare.
void MaterialInfoBehaviour::Init(std::int32_t materialId, const std::string& text, const std::string& nameText) {
    if (MaterialImage) MaterialImage->sprite = Managers::AssetManager::GetMaterialSprite(materialId);
    if (ProgressText) ProgressText->text = text;
    if (NameText) NameText->text = nameText;
    SetupAutoColorUpdate(false);
}

void MaterialInfoBehaviour::Init(const std::string& text) {
    if (ProgressText) ProgressText->text = text;
    SetupAutoColorUpdate(false);
}

void MaterialInfoBehaviour::SetupAutoColorUpdate(bool enabled) {
    auto* player = Widgets::Hud::GamePlayer();
    if (player == nullptr) return;
    // Removing first keeps repeated Init calls at one handler per component. Switching off leaves
    // the text in its last colour.
    player->Events.OnInventoryMaterialsChanged.RemoveOwner(this);
    if (!enabled) return;
    player->Events.OnInventoryMaterialsChanged.Add(this, [this](const Model::Player::InventoryMaterialsChangedEvent& e) {
        if (e.MaterialId == _materialId) UpdateMaterialColor();
    });
    // The event reports only later changes, so the present stock is applied here.
    UpdateMaterialColor();
}

void MaterialInfoBehaviour::UpdateMaterialColor() {
    auto* player = Widgets::Hud::GamePlayer();
    if (player == nullptr || !ProgressText) return;
    const double count = player->GetMaterialCountInInventory(_materialId);
    // Having exactly the amount is enough: needing 5 with 5 held gives the enough colour, with 4
    // held the other one.
    ProgressText->color = _materialAmount > count ? FontColorNotEnoughtMaterial : FontColorEnoughMaterial;
}

void MaterialInfoBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(MaterialInfoBehaviour, "UI.SharedComponents.MaterialInfoBehaviour",
                              field("MaterialImage", &MaterialInfoBehaviour::MaterialImage),
                              field("ProgressText", &MaterialInfoBehaviour::ProgressText),
                              field("NameText", &MaterialInfoBehaviour::NameText),
                              field("FontColorEnoughMaterial", &MaterialInfoBehaviour::FontColorEnoughMaterial),
                              field("FontColorNotEnoughtMaterial", &MaterialInfoBehaviour::FontColorNotEnoughtMaterial));
}

}  // namespace UI::SharedComponents
