/*
 * Gives the summoning circle its marker and opens the summon popup on a tap. It subscribes to no
 * model events: the badge type handed over when the marker is created is all it tells the marker,
 * so there is nothing to refresh or unsubscribe, and Deinit only has to remove the marker.
 */
#include "world/camp/CampSummoningCircleComponent.h"

#include "world/camp/CampBuildingMarker.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistration.h"
#include "ui/Popups/EnergyLab/SpiritSummonPopup.h"
#include "ui/Screens/MarkerBottomScreen.h"
#include "ui/Widgets/Markers/CampComponentMarkerBehaviour.h"
#include "ui/Widgets/SharedComponents/GameNotificationBehaviour.h"

namespace Game::Camp {

void CampSummoningCircleComponent::Init() {
    _campComponentMarker = CreateBuildingMarker(*transform(), {GameNotificationType::SPIRIT_SUMMON});
}

void CampSummoningCircleComponent::Deinit() {
    DestroyBuildingMarker(_campComponentMarker);
}

void CampSummoningCircleComponent::OnClick() { UI::Popups::SpiritSummonPopup::SpiritSummonPopup::Open(false); }

void CampSummoningCircleComponent::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(CampSummoningCircleComponent, CampBaseExtendedComponent,
                                      "Game.Camp.CampSummoningCircleComponent");
}

}  // namespace Game::Camp
