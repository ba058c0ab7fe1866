/*
 * Wires the screen's buttons and rebuilds the item panel from the models each time it is
 * initialized. CreateItem copies the template and hands it the map scene's callbacks from _config,
 * then the matching Init method fills it. The static calls work on whichever screen _instance
 * holds, which is how items reach the tap blocker. Items reads the panel back from the holder's
 * children, so no separate list has to be kept in step.
 */
#include "ui/Screens/MapScreen.h"

#include "engine/Transform.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Selectable.h"
#include "frame/AppContext.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "gamestate/models/Models.h"
#include "ui/Screens/LastLocation.h"
#include "ui/Screens/MapItemBehaviour.h"
#include "ui/Widgets/Hud/HudActions.h"
#include "ui/Widgets/Hud/PlayerInfoPanelBehaviour.h"

namespace UI::Screens {

using Utils::SceneObjectHelper;

void MapScreen::OnInitialized(const std::shared_ptr<Popups::PopupConfig>& config) {
    _config = std::dynamic_pointer_cast<MapScreenConfig>(config);
    // An empty config stands in when none of the right type came, so CreateItem can read _config
    // without a check. Its items then open their popups without a camera flight.
    if (!_config) _config = std::make_shared<MapScreenConfig>();
    _instance = this;
    SceneObjectHelper::SetOnClickListener(CampButton.Get(), [] { AppContext::StartCamp(true); });
    SceneObjectHelper::SetOnClickListener(LastLocationButton.Get(), [] { StartLastLocation(); });
    SceneObjectHelper::SetOnClickListener(ShopButton.Get(), [] { Widgets::Hud::OpenShop(1); });
    SceneObjectHelper::SetOnClickListener(InventoryButton.Get(), [] { Widgets::Hud::OpenInventory(); });
    if (FullScreenRaycastBlocker) FullScreenRaycastBlocker->SetActive(false);
    // The buttons are wired before this exit, so they have their actions even when no panel can be
    // built.
    if (!MapQuestlinePanelHolder || !AppContext::Models) return;
    SceneObjectHelper::DestroyChildren(MapQuestlinePanelHolder->transform());
    for (const auto* challange : AppContext::Models->PuzzleChallangeModelsReadOnly().GetActivePuzzleChallanges())
        if (MapItemBehaviour* item = CreateItem()) item->InitDailyPuzzleChallange(challange->GetId());
    const auto& quests = AppContext::Models->QuestsModelReadOnly();
    for (const auto* questline : quests.GetQuestlines())
        if (quests.GetQuestlineStatus(questline->GetDefId()) == QuestStatusState::UNLOCKED)
            if (MapItemBehaviour* item = CreateItem()) item->InitQuestline(questline->GetDefId());
}

// The callbacks go in before the item is returned, because InitQuestline asks for the map position
// as soon as the caller runs it. Null means that the copy or its component is missing, and the
// caller skips that entry.
MapItemBehaviour* MapScreen::CreateItem() {
    Engine::GameObject* copy = Engine::Instantiate(MapItemBehaviourTemplate, MapQuestlinePanelHolder->transform());
    auto* item = copy ? copy->GetComponent<MapItemBehaviour>() : nullptr;
    if (item == nullptr) return nullptr;
    item->MapObjectPositionX = _config->MapObjectPositionX;
    item->AnimateCameraToX = _config->AnimateCameraToX;
    // Goes through the static call, so the item holds no pointer to this screen and nothing
    // happens once none is open.
    item->BlockUI = [](bool block) { MapScreen::BlockUI(block); };
    return item;
}

std::vector<MapItemBehaviour*> MapScreen::Items() const {
    std::vector<MapItemBehaviour*> items;
    if (!MapQuestlinePanelHolder) return items;
    Engine::Transform* holder = MapQuestlinePanelHolder->transform();
    for (int i = 0; i < holder->childCount(); ++i) {
        Engine::Transform* child = holder->GetChild(i);
        // Children from an earlier filling can still hang under the holder while they wait to be
        // destroyed.
        if (child->gameObject()->IsMarkedForDestroy()) continue;
        if (auto* item = child->GetComponent<MapItemBehaviour>()) items.push_back(item);
    }
    return items;
}

void MapScreen::OnDeinitialized() {
    // If another screen has registered since, its registration is left alone.
    if (_instance.Get() == this) _instance.Reset();
    SceneObjectHelper::ClearOnClickListeners(CampButton.Get());
    SceneObjectHelper::ClearOnClickListeners(LastLocationButton.Get());
    SceneObjectHelper::ClearOnClickListeners(ShopButton.Get());
    SceneObjectHelper::ClearOnClickListeners(InventoryButton.Get());
}

void MapScreen::Close() {
    if (MapScreen* open = _instance.Get()) open->ClosePopup();
}

// Switches only the listed holders. The screen itself stays open, so IsOpened does not change.
void MapScreen::ShowScreen(bool show) {
    if (MapScreen* open = _instance.Get())
        for (const auto& holder : open->HoldersToHideUI)
            if (holder) holder->SetActive(show);
}

void MapScreen::BlockUI(bool block) {
    MapScreen* open = _instance.Get();
    if (open && open->FullScreenRaycastBlocker) open->FullScreenRaycastBlocker->SetActive(block);
}

void MapScreen::RegisterType() {
    using Popups::PopupBase;
    ENGINE_REGISTER_DERIVED_COMPONENT(
        MapScreen, PopupBase, "UI.Screens.MapScreen", field("PlayerInfoPanel", &MapScreen::PlayerInfoPanel),
        field("LastLocationButton", &MapScreen::LastLocationButton), field("CampButton", &MapScreen::CampButton),
        field("MapQuestlinePanelHolder", &MapScreen::MapQuestlinePanelHolder),
        field("MapItemBehaviourTemplate", &MapScreen::MapItemBehaviourTemplate),
        field("HoldersToHideUI", &MapScreen::HoldersToHideUI), field("ShopButton", &MapScreen::ShopButton),
        field("InventoryButton", &MapScreen::InventoryButton),
        field("FullScreenRaycastBlocker", &MapScreen::FullScreenRaycastBlocker));
}

}  // namespace UI::Screens
