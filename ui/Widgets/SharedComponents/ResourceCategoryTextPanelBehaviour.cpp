/*
 * Keeps a text at the whole-number sum of one material category. Enabling takes the current sum as
 * the starting point, draws it and subscribes to the player's inventory event; disabling
 * unsubscribes. Both the first draw and the event handler go through RefreshText, which starts a
 * count from _previousAmount and then moves it on, so the next count starts where the last one was
 * headed.
 */
#include "ui/Widgets/SharedComponents/ResourceCategoryTextPanelBehaviour.h"

#include <cmath>

#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Text.h"
#include "ui/Widgets/Hud/HudModels.h"
#include "ui/Widgets/SharedComponents/CountingText.h"

namespace UI::SharedComponents {

namespace {

// The amounts are added as doubles and cut only at the end, so fractions add up: 1.5 and 1.5 give
// 3, not 2. Without a player the sum is 0.
std::int32_t WholeCategorySum(Definition::MaterialCategoryEnum category) {
    const auto* player = Widgets::Hud::GamePlayer();
    if (player == nullptr) return 0;
    double sum = 0.0;
    for (const auto& entry : player->GetMaterialsInventoryByCategory(category)) sum += entry->Amount;
    return static_cast<std::int32_t>(std::trunc(sum));
}

}  // namespace

void ResourceCategoryTextPanelBehaviour::OnEnable() {
    // Read before RefreshText, so the first count runs from the sum to itself and not from a value
    // left over from before the last disable.
    _previousAmount = WholeCategorySum(MaterialCategory);
    RefreshText();
    // With no player at this moment nothing is subscribed, and the panel gets its next chance when
    // it is enabled again.
    if (auto* player = Widgets::Hud::GamePlayer())
        player->Events.OnInventoryMaterialsChanged.Add(this, [this](const Model::Player::InventoryMaterialsChangedEvent& e) {
            const auto* player = Widgets::Hud::GamePlayer();
            if (player == nullptr) return;
            // The handler goes by the event's material id, so the category's own list has to tell
            // whether the change concerns this panel.
            const auto entries = player->GetMaterialsInventoryByCategory(MaterialCategory);
            bool listed = false;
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
    CountTextTo(ValueText, _previousAmount, target);
    _previousAmount = target;
}

void ResourceCategoryTextPanelBehaviour::RegisterType() {
    using Definition::MaterialCategoryEnum;
    // The enum is registered for the MaterialCategory field. _previousAmount is not a registered
    // field, since OnEnable sets it anew.
    ENGINE_REGISTER_ENUM(MaterialCategoryEnum, {"BASIC_CURRENCY", MaterialCategoryEnum::BASIC_CURRENCY},
                         {"MATERIAL", MaterialCategoryEnum::MATERIAL}, {"VISIBLE_TOKENS", MaterialCategoryEnum::VISIBLE_TOKENS},
                         {"INVISIBLE_TOKENS", MaterialCategoryEnum::INVISIBLE_TOKENS},
                         {"ARTIFACT_PARTS", MaterialCategoryEnum::ARTIFACT_PARTS}, {"CHESTS", MaterialCategoryEnum::CHESTS},
                         {"SHARDS", MaterialCategoryEnum::SHARDS});
    ENGINE_REGISTER_COMPONENT(ResourceCategoryTextPanelBehaviour, "UI.SharedComponents.ResourceCategoryTextPanelBehaviour",
                              field("MaterialCategory", &ResourceCategoryTextPanelBehaviour::MaterialCategory),
                              field("ValueText", &ResourceCategoryTextPanelBehaviour::ValueText));
}

}  // namespace UI::SharedComponents
