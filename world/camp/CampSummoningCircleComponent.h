#pragma once
// The camp's summoning circle: its marker's badge shows while a summon is affordable; a tap
// opens the summoning circle.
#include "engine/Handle.h"
#include "world/camp/CampBaseExtendedComponent.h"

namespace UI::Widgets::Markers {
class CampComponentMarkerBehaviour;
}

namespace Game::Camp {

class CampSummoningCircleComponent : public CampBaseExtendedComponent {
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
