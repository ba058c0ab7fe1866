/*
 * Draws the player's inventory amounts as counting numbers, one panel for a single material and
 * one for a category sum. Both work alike: enabling reads the amount, draws it and subscribes to
 * the inventory event, a matching event runs RefreshText, and disabling unsubscribes. RefreshText
 * starts a tween from _previousAmount to the fresh amount and then stores that amount as the next
 * start. The single-material panel also sets its sprite and wires the plus button to the shop.
 */
#include "ui/Widgets/SharedComponents/ResourcePanels.h"

#include <cmath>

#include "engine/Numbers.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "gamestate/services/AssetManager.h"
#include "ui/Widgets/Hud/HudActions.h"
#include "ui/Widgets/Hud/HudModels.h"

namespace UI::SharedComponents {

namespace {

// The fraction is cut, so 2.9 counts as 2; without a player the count is 0.
std::int32_t WholeCount(std::int32_t materialId) {
    const auto* player = Widgets::Hud::GamePlayer();
    return player ? static_cast<std::int32_t>(std::trunc(player->GetMaterialCountInInventory(materialId))) : 0;
}

std::int32_t WholeCategorySum(Definition::MaterialCategoryEnum category) {
    const auto* player = Widgets::Hud::GamePlayer();
    if (player == nullptr) return 0;
    double sum = 0.0;
    // Summed with fractions and cut once after the loop: 0.6 and 0.6 give 1, while cutting each
    // amount first would give 0.
    for (const auto& entry : player->GetMaterialsInventoryByCategory(category)) sum += entry->Amount;
    return static_cast<std::int32_t>(std::trunc(sum));
}

// Counts the text from `from` to `to`; a tween still running goes on, and the newest one ends
// last with the newest value.
void CountTo(const Engine::Handle<Engine::Text>& text, std::int32_t from, std::int32_t to) {
    // The tween outlives this call, so its callback keeps its own copy of the handle and asks it
    // for the text at each step; a step that gets none does nothing.
    Engine::Handle<Engine::Text> target = text;
    Engine::Tweens::Float(static_cast<float>(from), static_cast<float>(to), 0.25f, [target](float value) {
        // Rounding up makes a count from 10 to 13 show 11 as soon as it passes 10, while a count
        // from 13 to 10 shows 10 only at its end.
        if (Engine::Text* shown = target.Get()) shown->text = Engine::Numbers::Format(static_cast<std::int64_t>(std::ceil(value)));
    });
}

}  // namespace

int ResourceTextPanelBehaviour::ShopCategoryFor(std::int32_t materialId) {
    using Definition::SpecialMaterialIdsEnum;
    if (materialId == Definition::ToId(SpecialMaterialIdsEnum::GEM)) return 5;
    if (materialId == Definition::ToId(SpecialMaterialIdsEnum::ENERGY)) return 4;
    if (materialId == Definition::ToId(SpecialMaterialIdsEnum::COINS)) return 7;
    // Materials other than gems, energy and coins share this category.
    return 1;
}

void ResourceTextPanelBehaviour::Start() {
    // MaterialId is read at the click, not here, so the shop category follows a later change of
    // the id.
    if (Engine::Button* plus = PlusButton.Get())
        Utils::SceneObjectHelper::SetOnClickListener(plus, [this] { Widgets::Hud::OpenShop(ShopCategoryFor(MaterialId)); });
}

void ResourceTextPanelBehaviour::OnEnable() {
    // Starting from the current count makes the first tween run from the value to itself, so
    // enabling shows the number without a visible count.
    _previousAmount = WholeCount(MaterialId);
    // Without game data (a template looked at alone) there is no sprite to look up.
    if (Engine::Image* image = MaterialImage.Get(); image != nullptr && Widgets::Hud::GameDefinitions() != nullptr)
        image->sprite = Managers::AssetManager::GetMaterialSprite(MaterialId);
    RefreshText();
    if (auto* player = Widgets::Hud::GamePlayer())
        player->Events.OnInventoryMaterialsChanged.Add(this, [this](const Model::Player::InventoryMaterialsChangedEvent& e) {
            if (e.MaterialId == MaterialId) RefreshText();
        });
}

void ResourceTextPanelBehaviour::OnDisable() {
    // The handler captures this and was added under it as owner; removing it here also keeps the
    // next enable from adding a second one.
    if (auto* player = Widgets::Hud::GamePlayer()) player->Events.OnInventoryMaterialsChanged.RemoveOwner(this);
}

void ResourceTextPanelBehaviour::RefreshText() {
    const std::int32_t target = WholeCount(MaterialId);
    CountTo(ValueText, _previousAmount, target);
    _previousAmount = target;
}

void ResourceCategoryTextPanelBehaviour::OnEnable() {
    _previousAmount = WholeCategorySum(MaterialCategory);
    RefreshText();
    if (auto* player = Widgets::Hud::GamePlayer())
        player->Events.OnInventoryMaterialsChanged.Add(this, [this](const Model::Player::InventoryMaterialsChangedEvent& e) {
            const auto* player = Widgets::Hud::GamePlayer();
            if (player == nullptr) return;
            const auto entries = player->GetMaterialsInventoryByCategory(MaterialCategory);
            bool listed = false;
            // One listed entry with the event's id is enough; the whole category is then summed
            // again, not just the changed material.
            for (const auto& entry : entries) listed = listed || entry->Id == e.MaterialId;
            // The last entry of the category gone: the count falls to 0.
            if (listed || (entries.empty() && _previousAmount > 0)) RefreshText();
        });
}

void ResourceCategoryTextPanelBehaviour::OnDisable() {
    if (auto* player = Widgets::Hud::GamePlayer()) player->Events.OnInventoryMaterialsChanged.RemoveOwner(this);
}

void ResourceCategoryTextPanelBehaviour::RefreshText() {
    const std::int32_t target = WholeCategorySum(MaterialCategory);
    CountTo(ValueText, _previousAmount, target);
    _previousAmount = target;
}

}  // namespace UI::SharedComponents
