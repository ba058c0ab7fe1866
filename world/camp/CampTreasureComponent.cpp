/*
 * Creates the building marker in Init with CHEST_OPEN as its notification type and takes it down
 * in Deinit through the same handle, while a tap opens the treasure house popup.
 */
#include "world/camp/CampTreasureComponent.h"

#include "world/camp/CampBuildingMarker.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistration.h"
#include "gamestate/services/GameNotificationType.h"
#include "ui/Popups/TreasureHouse/TreasureHousePopupBehaviour.h"
#include "ui/Screens/MarkerBottomScreen.h"
#include "ui/Widgets/Markers/CampComponentMarkerBehaviour.h"
#include "ui/Widgets/SharedComponents/GameNotificationBehaviour.h"

namespace Game::Camp {

void CampTreasureComponent::Init() {
    _campComponentMarker = CreateBuildingMarker(*transform(), {GameNotificationType::CHEST_OPEN});
}

void CampTreasureComponent::Deinit() {
    DestroyBuildingMarker(_campComponentMarker);
}

// Makes no zoom call itself; the class only answers true from CanIZoomIn.
void CampTreasureComponent::OnClick() {
    UI::Popups::ThreasureHousePopup::TreasureHousePopupBehaviour::Open(nullptr);
}

void CampTreasureComponent::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(CampTreasureComponent, CampBaseExtendedComponent, "Game.Camp.CampTreasureComponent");
}

}  // namespace Game::Camp
