/*
 * Hands one location to both halves of its marker and pins the whole to the map. The point and
 * offset are stored before RecalculatePosition is called, and either half may be absent. The
 * camera callback is moved into the bottom marker, the only half that is given it.
 */
#include "ui/Widgets/Markers/MapLocationMarkerBehaviour.h"

#include "engine/scene/ComponentRegistration.h"
#include "ui/Widgets/Markers/MapLocationBottomMarker.h"
#include "ui/Widgets/Markers/MapLocationTopMarker.h"

namespace UI::Widgets::Markers {

void MapLocationMarkerBehaviour::Init(Engine::Vector3 worldPosition, Engine::Vector3 worldOffset, int locationId,
                                      Engine::Transform* mapObject, std::function<void(float x)> animateCameraToX) {
    _worldPosition = worldPosition;
    _worldOffset = worldOffset;
    if (TopMarker) TopMarker->Init(locationId);
    if (BottomMarker) BottomMarker->Init(locationId, mapObject, std::move(animateCameraToX));
    RecalculatePosition();
}

void MapLocationMarkerBehaviour::RegisterType() {
    using M = MapLocationMarkerBehaviour;
    ENGINE_REGISTER_DERIVED_COMPONENT(M, MapMarkerBase, "UI.Widgets.Markers.MapLocationMarkerBehaviour",
                                      field("TopMarker", &M::TopMarker), field("BottomMarker", &M::BottomMarker));
}

}  // namespace UI::Widgets::Markers
