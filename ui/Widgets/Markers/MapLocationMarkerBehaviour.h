#pragma once
// The marker of a location on the world map: rank stars above the island, its name, chests
// and button below.
#include <functional>

#include "engine/Handle.h"
#include "ui/Widgets/Markers/MapMarkerBase.h"

namespace Engine {
class Transform;
}

namespace UI::Widgets::Markers {

class MapLocationTopMarker;
class MapLocationBottomMarker;

class MapLocationMarkerBehaviour : public MapMarkerBase {
public:
    Engine::Handle<MapLocationTopMarker> TopMarker;
    Engine::Handle<MapLocationBottomMarker> BottomMarker;

    void Init(Engine::Vector3 worldPosition, Engine::Vector3 worldOffset, int locationId, Engine::Transform* mapObject,
              std::function<void(float x)> animateCameraToX);

    static void RegisterType();
};

}  // namespace UI::Widgets::Markers
