#pragma once
// A trailer of the camp, bound to one trailer record and model by TrailerId. Its marker shows
// the upgrade sign and the stored charges; its look follows the decorations in its five
// slots; a waiting NPC stands beside it. A tap collects charges, lets the waiting NPC move in
// (only once the trailer has reached level 1), or opens the trailer popup.
#include <cstdint>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "world/camp/CampBaseComponent.h"

namespace Model::Camp {
class IReadOnlyCampTrailerModel;
struct CampTrailerChargeChangedEvent;
struct CampTrailerLevelUpEvent;
}

namespace UI::Widgets::Markers {
class CampComponentMarkerBehaviour;
}

namespace Game::Camp {

class CampTrailerUpgradeHandler;

class CampTrailerComponent : public CampBaseComponent {
public:
    // The packaged folder of the waiting NPCs' templates; the NPC id follows in decimal.
    static constexpr const char* NPC_TEMPLATE_FOLDER = "Camp/NPCs/";

    std::int32_t TrailerId = 0;

    // What a tap on a trailer above level 0 opens: the trailer popup (OpenTrailerPopup, put
    // here by the camp's registration, since that opener reads the trailer back).
    static inline void (*OpenPopup)(CampTrailerComponent& trailer) = nullptr;

    bool CanIZoomIn() override;
    void OnClick() override;
    void Init() override;
    void Deinit() override;

    void RefreshDecorations();
    void RefreshUpgradeMarker();

    UI::Widgets::Markers::CampComponentMarkerBehaviour* Marker() const { return _campComponentMarker.Get(); }
    Engine::GameObject* Npc() const { return _npc.Get(); }

    static void RegisterType();

private:
    const Model::Camp::IReadOnlyCampTrailerModel* Trailer() const;
    std::int32_t NpcId() const;
    void OnTrailerChargeChanged();
    void OnCampTrailerLevelUp(const Model::Camp::CampTrailerLevelUpEvent& e);

    Engine::Handle<CampTrailerUpgradeHandler> _trailerUpgradeHandler;
    Engine::Handle<UI::Widgets::Markers::CampComponentMarkerBehaviour> _campComponentMarker;
    Engine::Handle<Engine::GameObject> _npc;
    bool _subscribed = false;
};

}  // namespace Game::Camp
