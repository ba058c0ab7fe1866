#pragma once
// The status marker over a camp building: its notification badge, an upgrade sign and the
// charges waiting to be collected. It follows the building's point on screen and hides while
// the camp camera is zoomed in.
#include <optional>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/scene/AssetRef.h"
#include "gamestate/definitions/MaterialTypes.h"
#include "ui/Widgets/Markers/CampMarkerBase.h"

namespace UI::SharedComponents {
class GameNotificationBehaviour;
}

namespace Game::Camp {
struct OnCameraZoomChangedEvent;
class CampManagerEvent;
}

namespace UI::Widgets::Markers {

class CampComponentMarkerBehaviour : public CampMarkerBase {
public:
    Engine::Handle<SharedComponents::GameNotificationBehaviour> GameNotification;
    Engine::Handle<Engine::GameObject> UpgradeHolder;
    Engine::Handle<Engine::GameObject> ChargeMaterialHolder;
    Engine::TemplateRef MaterialInfoTemplate;

    void Init(Engine::Vector3 worldPosition);
    // None (or an empty list) only clears the charge lines.
    void SetChargeMaterials(const std::optional<std::vector<Definition::MaterialPair>>& materials);
    void SetUpgradeMarker(bool visible);
    int ChargeLineCount() const;

    static void RegisterType();

protected:
    void Update() override;
    void Deinit() override;

private:
    void OnCameraZoomChanged(const Game::Camp::OnCameraZoomChangedEvent& e);
    void Reproject();

    Game::Camp::CampManagerEvent* _events = nullptr;
    Engine::EventToken _zoomToken = 0;
};

}  // namespace UI::Widgets::Markers
