#include "world/camp/CampTreasureComponent.h"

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
    _campComponentMarker = UI::Screens::MarkerBottomScreen::CreateCampComponentMarker(transform()->position());
    if (auto* marker = _campComponentMarker.Get(); marker != nullptr && marker->GameNotification)
        marker->GameNotification->SetGameNotificationTypes({GameNotificationType::CHEST_OPEN});
}

void CampTreasureComponent::Deinit() {
    if (auto* marker = _campComponentMarker.Get()) Engine::Destroy(marker->gameObject());
    _campComponentMarker = {};
}

void CampTreasureComponent::OnClick() {
    UI::Popups::ThreasureHousePopup::TreasureHousePopupBehaviour::Open(nullptr);
}

void CampTreasureComponent::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(CampTreasureComponent, CampBaseExtendedComponent, "Game.Camp.CampTreasureComponent");
}

}  // namespace Game::Camp
