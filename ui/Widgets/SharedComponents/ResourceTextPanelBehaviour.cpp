/*
 * Shows how much of one material the player holds, with its sprite and an optional shop button.
 * Start wires the button; enabling sets the sprite, draws the count and subscribes to the
 * inventory event, and disabling unsubscribes. RefreshText reads the inventory afresh each time
 * and uses _previousAmount only as the number to count from.
 */
#include "ui/Widgets/SharedComponents/ResourceTextPanelBehaviour.h"

#include <cmath>

#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "gamestate/definitions/MaterialTypes.h"
#include "gamestate/services/AssetManager.h"
#include "ui/Widgets/Hud/HudActions.h"
#include "ui/Widgets/Hud/HudModels.h"
#include "ui/Widgets/SharedComponents/CountingText.h"

namespace UI::SharedComponents {

namespace {

// Inventory counts can carry a fraction, which is cut for display: 7.8 shows as 7. A missing
// player reads as 0.
std::int32_t WholeCount(std::int32_t materialId) {
    const auto* player = Widgets::Hud::GamePlayer();
    return player ? static_cast<std::int32_t>(std::trunc(player->GetMaterialCountInInventory(materialId))) : 0;
}

}  // namespace

int ResourceTextPanelBehaviour::ShopCategoryFor(std::int32_t materialId) {
    using Definition::SpecialMaterialIdsEnum;
    if (materialId == Definition::ToId(SpecialMaterialIdsEnum::GEM)) return 5;
    if (materialId == Definition::ToId(SpecialMaterialIdsEnum::ENERGY)) return 4;
    if (materialId == Definition::ToId(SpecialMaterialIdsEnum::COINS)) return 7;
    // The fallback for ids that are none of the three special materials above.
    return 1;
}

void ResourceTextPanelBehaviour::Start() {
    // The category is worked out at the click, from the MaterialId the panel has then.
    if (Engine::Button* plus = PlusButton.Get())
        Utils::SceneObjectHelper::SetOnClickListener(plus, [this] { Widgets::Hud::OpenShop(ShopCategoryFor(MaterialId)); });
}

void ResourceTextPanelBehaviour::OnEnable() {
    // Set ahead of RefreshText so that enabling counts from the amount to itself. The sprite is
    // looked up only here, so MaterialId should be set before the panel is enabled.
    _previousAmount = WholeCount(MaterialId);
    // Without game data (a template looked at alone) there is no sprite to look up.
    if (Engine::Image* image = MaterialImage.Get(); image != nullptr && Widgets::Hud::GameDefinitions() != nullptr)
        image->sprite = Managers::AssetManager::GetMaterialSprite(MaterialId);
    RefreshText();
    if (auto* player = Widgets::Hud::GamePlayer())
        player->Events.OnInventoryMaterialsChanged.Add(this, [this](const Model::Player::InventoryMaterialsChangedEvent& e) {
            // The event only triggers the refresh; the amount itself comes from the inventory.
            if (e.MaterialId == MaterialId) RefreshText();
        });
}

void ResourceTextPanelBehaviour::OnDisable() {
    if (auto* player = Widgets::Hud::GamePlayer()) player->Events.OnInventoryMaterialsChanged.RemoveOwner(this);
}

void ResourceTextPanelBehaviour::RefreshText() {
    const std::int32_t target = WholeCount(MaterialId);
    CountTextTo(ValueText, _previousAmount, target);
    // Moved on at once, not when the count ends: after 5 to 8, a change to 9 counts from 8 even if
    // the text is still on its way there.
    _previousAmount = target;
}

void ResourceTextPanelBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(ResourceTextPanelBehaviour, "UI.SharedComponents.ResourceTextPanelBehaviour",
                              field("MaterialId", &ResourceTextPanelBehaviour::MaterialId),
                              field("ValueText", &ResourceTextPanelBehaviour::ValueText),
                              field("PlusButton", &ResourceTextPanelBehaviour::PlusButton),
                              field("MaterialImage", &ResourceTextPanelBehaviour::MaterialImage));
}

}  // namespace UI::SharedComponents
