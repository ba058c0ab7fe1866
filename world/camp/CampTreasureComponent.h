#pragma once
// The camp's treasure house: its marker's badge shows while a chest can be opened; a tap zooms
// in and opens the treasure house popup, which zooms out when it closes.
#include "engine/Handle.h"
#include "world/camp/CampBaseExtendedComponent.h"

namespace UI::Widgets::Markers {
class CampComponentMarkerBehaviour;
}

namespace Game::Camp {

class CampTreasureComponent : public CampBaseExtendedComponent {
public:
    bool CanIZoomIn() override { return true; }
    void OnClick() override;
    void Init() override;
    void Deinit() override;

    UI::Widgets::Markers::CampComponentMarkerBehaviour* Marker() const { return _campComponentMarker.Get(); }

    static void RegisterType();

private:
    Engine::Handle<UI::Widgets::Markers::CampComponentMarkerBehaviour> _campComponentMarker;
};

}  // namespace Game::Camp
