/*
 * Creates and removes the on-screen marker of a camp building; the caller keeps the returned
 * handle and passes it back for removal.
 */
#include "world/camp/CampBuildingMarker.h"

#include "engine/GameObject.h"
#include "ui/Screens/MarkerBottomScreen.h"
#include "ui/Widgets/Markers/CampComponentMarkerBehaviour.h"
#include "ui/Widgets/SharedComponents/GameNotificationBehaviour.h"

namespace Game::Camp {

BuildingMarker CreateBuildingMarker(const Engine::Transform& building, std::vector<GameNotificationType> badgeTypes) {
    BuildingMarker marker = UI::Screens::MarkerBottomScreen::CreateCampComponentMarker(building.position());
    // An empty badge list leaves the marker's notification as it was created.
    if (auto* created = marker.Get(); created != nullptr && created->GameNotification && !badgeTypes.empty())
        created->GameNotification->SetGameNotificationTypes(std::move(badgeTypes));
    return marker;
}

void DestroyBuildingMarker(BuildingMarker& marker) {
    if (auto* existing = marker.Get()) Engine::Destroy(existing->gameObject());
    // Emptying the caller's handle makes a second call do nothing.
    marker = {};
}

}  // namespace Game::Camp
