/*
 * Fills one entry of the spirit list from the spirit's definition and connects its button to the
 * owner's callback. InitSpirit can be called again to reuse the entry for another spirit, and
 * Deinit cuts the button off.
 */
#include "ui/Popups/EnergyLab/SpiritInventoryItemBehaviour.h"

#include <string>

#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "frame/AppContext.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/services/AssetManager.h"
#include "ui/Widgets/SharedComponents/GameNotificationBehaviour.h"
#include "ui/Widgets/SharedComponents/MaterialInfoBehaviour.h"

namespace UI::Popups::SpiritChangeDetailPopup {

// The old listener is removed before anything else, so a reused entry cannot report the spirit it
// showed before, even if this call ends early.
void SpiritInventoryItemBehaviour::InitSpirit(std::int32_t spiritId, std::function<void(std::int32_t)> clickedCallback) {
    _spiritId = spiritId;
    Utils::SceneObjectHelper::ClearOnClickListeners(Button.Get());
    // Without definitions the id is stored, but the entry keeps its former look and has no tap
    // listener.
    if (!AppContext::Definitions) return;
    const auto& spirit = AppContext::Definitions->GetSpiritDefinition(spiritId);
    if (NameText) NameText->text = spirit.LocaName;
    if (ItemImage) ItemImage->sprite = Managers::AssetManager::GetSpiritSprite(spiritId);
    if (MaterialInfo) MaterialInfo->Init(std::to_string(spirit.EnergyCapacity));
    // The listener owns the callback and a copy of the id, so it does not read the entry's fields
    // when tapped.
    if (clickedCallback)
        Utils::SceneObjectHelper::SetOnClickListener(Button.Get(),
                                                     [spiritId, callback = std::move(clickedCallback)] { callback(spiritId); });
}

// Also called from OnDestroy, so it must tolerate a second call.
void SpiritInventoryItemBehaviour::Deinit() { Utils::SceneObjectHelper::ClearOnClickListeners(Button.Get()); }

void SpiritInventoryItemBehaviour::RegisterType() {
    using Self = SpiritInventoryItemBehaviour;
    ENGINE_REGISTER_COMPONENT(Self, "UI.Popups.SpiritChangeDetailPopup.SpiritInventoryItemBehaviour",
                              field("ItemImage", &Self::ItemImage), field("NameText", &Self::NameText),
                              field("MaterialInfo", &Self::MaterialInfo),
                              field("GameNotification", &Self::GameNotification), field("Button", &Self::Button));
}

}  // namespace UI::Popups::SpiritChangeDetailPopup
