#pragma once
// A camp building's marker on the bottom marker layer: made at the building's position when it
// initialises, with the badge types it shows, and gone with the building.
#include <vector>

#include "engine/Handle.h"
#include "engine/Transform.h"
#include "gamestate/services/GameNotificationType.h"

namespace UI::Widgets::Markers {
class CampComponentMarkerBehaviour;
}

namespace Game::Camp {

using BuildingMarker = Engine::Handle<UI::Widgets::Markers::CampComponentMarkerBehaviour>;

BuildingMarker CreateBuildingMarker(const Engine::Transform& building, std::vector<GameNotificationType> badgeTypes = {});
// Destroys the marker's object when it still exists and forgets it.
void DestroyBuildingMarker(BuildingMarker& marker);

}  // namespace Game::Camp
