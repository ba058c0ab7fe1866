#pragma once
// The camp sign: its marker shows the stored sign charges; a tap with charges collects them
// without zooming, a tap without zooms in and only logs.
#include "engine/Event.h"
#include "engine/Handle.h"
#include "world/camp/CampBaseExtendedComponent.h"

namespace UI::Widgets::Markers {
class CampComponentMarkerBehaviour;
}

namespace Game::Camp {

class CampSignComponent : public CampBaseExtendedComponent {
public:
    bool CanIZoomIn() override;
    void OnClick() override;
    void Init() override;
    void Deinit() override;

    void Refresh();
    UI::Widgets::Markers::CampComponentMarkerBehaviour* Marker() const { return _campComponentMarker.Get(); }

    static void RegisterType();

private:
    Engine::Handle<UI::Widgets::Markers::CampComponentMarkerBehaviour> _campComponentMarker;
    Engine::EventToken _chargeToken = 0;
};

}  // namespace Game::Camp
