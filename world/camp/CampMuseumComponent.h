#pragma once
// The camp museum: its marker shows the stored museum charges; a tap with charges collects
// them without zooming, a tap without zooms in and opens the museum popup. Its pedestals in
// the scene show an artifact while their slot holds one.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "world/camp/CampBaseExtendedComponent.h"

namespace UI::Widgets::Markers {
class CampComponentMarkerBehaviour;
}

namespace Game::Camp {

class CampMuseumComponent : public CampBaseExtendedComponent {
public:
    // Designer-set: the artifact shown on each pedestal, in slot order.
    std::vector<Engine::Handle<Engine::GameObject>> PedestalArtifacts;

    bool CanIZoomIn() override;
    void OnClick() override;
    void Init() override;
    void Deinit() override;

    void Refresh();
    void RefreshPedestals();
    UI::Widgets::Markers::CampComponentMarkerBehaviour* Marker() const { return _campComponentMarker.Get(); }

    static void RegisterType();

private:
    Engine::Handle<UI::Widgets::Markers::CampComponentMarkerBehaviour> _campComponentMarker;
};

}  // namespace Game::Camp
