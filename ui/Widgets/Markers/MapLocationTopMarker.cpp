/*
 * Ties one marker to a map location: Init stores the id, looks up the matching definition and
 * passes the same id on to the rank display.
 */
#include "ui/Widgets/Markers/MapLocationTopMarker.h"

#include "engine/scene/ComponentRegistration.h"
#include "frame/AppContext.h"
#include "gamestate/definitions/Definitions.h"
#include "ui/Widgets/SharedComponents/LevelRankBehaviour.h"

namespace UI::Widgets::Markers {

void MapLocationTopMarker::Init(int locationId) {
    _locationId = locationId;
    // Without loaded definitions the pointer keeps its earlier value, null on a fresh marker.
    if (AppContext::Definitions) _locationDefinition = &AppContext::Definitions->GetLocationDefinition(locationId);
    if (LevelRank) LevelRank->Init(locationId);
}

void MapLocationTopMarker::RegisterType() {
    ENGINE_REGISTER_COMPONENT(MapLocationTopMarker, "UI.Widgets.Markers.MapLocationTopMarker",
                              field("LevelRank", &MapLocationTopMarker::LevelRank));
}

}  // namespace UI::Widgets::Markers
