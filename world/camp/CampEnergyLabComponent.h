#pragma once
// The camp's energy lab: its marker's badge shows for spirits waiting to be placed and slots
// waiting to be bought; a tap opens the energy lab, the first one through its tutorial.
#include "engine/Handle.h"
#include "world/camp/CampBaseExtendedComponent.h"

namespace UI::Widgets::Markers {
class CampComponentMarkerBehaviour;
}

namespace Game::Camp {

class CampEnergyLabComponent : public CampBaseExtendedComponent {
public:
    void OnClick() override;
    void Init() override;
    void Deinit() override;

    UI::Widgets::Markers::CampComponentMarkerBehaviour* Marker() const { return _campComponentMarker.Get(); }

    static void RegisterType();

private:
    Engine::Handle<UI::Widgets::Markers::CampComponentMarkerBehaviour> _campComponentMarker;
};

}  // namespace Game::Camp
