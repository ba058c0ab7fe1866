/*
 * Decides what a map tap does from the components on the tapped object, comparing a shield's
 * chapter with the one looked up from the player's fame, and keeps no state of its own.
 */
#include "world/map/MapTaps.h"

#include <memory>

#include "engine/GameObject.h"
#include "frame/AppContext.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/Models.h"
#include "ui/Popups/Dialogs/ChapterLockedPopup.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Widgets/Markers/MapLocationBottomMarker.h"
#include "ui/Widgets/Markers/MapLocationTopMarker.h"
#include "world/map/MapChapterShieldBehaviour.h"
#include "world/map/MapLocationBehaviour.h"
#include "world/map/MapSceneIslandHandler.h"

namespace Game::Map {

// The two checks are independent: an object with both components gets both reactions, and one with
// neither is ignored.
void OnMapObjectTapped(Engine::GameObject& tapped) {
    if (auto* shield = tapped.GetComponent<MapChapterShieldBehaviour>(); shield && AppContext::Definitions && AppContext::Models) {
        const auto* locked =
            AppContext::Definitions->GetFistLockedChapterDefinitionByFame(AppContext::Models->PlayerModelReadOnly().GetFame());
        // The lookup gives at most one chapter, so other shields stay silent: if it returns
        // chapter 3, a tap on chapter 4's shield opens nothing.
        if (locked != nullptr && locked->Id == shield->ChapterId)
            if (auto* popup = UI::Popups::PopupManager::GetPopup<UI::Popups::ChapterLockedPopup::ChapterLockedPopup>()) {
                auto config = std::make_shared<UI::Popups::ChapterLockedPopup::ChapterLockedPopupConfig>();
                config->ChapterId = shield->ChapterId;
                popup->Init(config);
            }
    }
    // The island only shakes: its location opens through its marker's button.
    if (auto* location = tapped.GetComponent<MapLocationBehaviour>(); location && location->IslandHandler)
        location->IslandHandler->Call_ShakeMe();
}

bool IsMapLocationMarker(Engine::GameObject* selected) {
    // Null, meaning nothing is selected, gives false; either marker type on the object itself is
    // enough.
    return selected != nullptr && (selected->GetComponent<UI::Widgets::Markers::MapLocationBottomMarker>() != nullptr ||
                                   selected->GetComponent<UI::Widgets::Markers::MapLocationTopMarker>() != nullptr);
}

}  // namespace Game::Map
