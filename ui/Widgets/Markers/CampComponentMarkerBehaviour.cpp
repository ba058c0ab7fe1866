/*
 * Keeps a screen marker over a fixed world point in the camp and fills it with charge materials
 * and an upgrade sign. Init stores the point and subscribes to camera zoom; Update then
 * repositions the marker, and zooming in hides it until a later event reports otherwise. The event
 * object and the token are remembered together so that Deinit can undo the subscription.
 */
#include "ui/Widgets/Markers/CampComponentMarkerBehaviour.h"

#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Templates.h"
#include "ui/Widgets/Markers/CampManagerEvent.h"
#include "ui/Widgets/SharedComponents/GameNotificationBehaviour.h"
#include "ui/Widgets/SharedComponents/MaterialInfoBehaviour.h"

namespace UI::Widgets::Markers {

void CampComponentMarkerBehaviour::Init(Engine::Vector3 worldPosition) {
    _worldPosition = worldPosition;
    // A nonzero token means a subscription exists, so a repeated Init moves the point without
    // adding a second handler.
    if (auto* events = Game::Camp::CampSceneLinks::CurrentEvents(); events && _zoomToken == 0) {
        _events = events;
        _zoomToken = events->OnCameraZoomChanged.Add(
            this, [this](const Game::Camp::OnCameraZoomChangedEvent& e) { OnCameraZoomChanged(e); });
    }
    // Every Init starts with no charge lines and a hidden upgrade sign; callers set these
    // afterwards.
    SetChargeMaterials(std::nullopt);
    SetUpgradeMarker(false);
    Reproject();
}

void CampComponentMarkerBehaviour::Update() { Reproject(); }

void CampComponentMarkerBehaviour::Reproject() {
    // An x of kUnset marks a point not given yet, and the marker then stays where it is.
    if (_worldPosition.x == kUnset) return;
    if (Engine::Camera* camera = Engine::Camera::main()) transform()->SetPosition(camera->WorldToScreenPoint(_worldPosition));
}

void CampComponentMarkerBehaviour::OnCameraZoomChanged(const Game::Camp::OnCameraZoomChangedEvent& e) {
    if (e.IsZoomIn) {
        // Deactivating does not remove the zoom subscription, which is what lets a later event
        // switch the marker back on.
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    // The camera may have moved while the marker was hidden, so it is placed at once instead of at
    // the next Update.
    Reproject();
}

void CampComponentMarkerBehaviour::SetChargeMaterials(const std::optional<std::vector<Definition::MaterialPair>>& materials) {
    Engine::GameObject* holder = ChargeMaterialHolder.Get();
    if (holder == nullptr) return;
    // Children are removed from the last index down, because each immediate removal would shift
    // the ones after it; three lines go in the order 2, 1, 0.
    Engine::Transform* t = holder->transform();
    // At once, so a clear followed by a refill in the same frame leaves only the new lines.
    for (int i = t->childCount() - 1; i >= 0; --i)
        if (Engine::Transform* child = t->GetChild(i)) Engine::DestroyImmediate(child->gameObject());
    // No value means clear only; an empty list ends the same way, with no lines.
    if (!materials || MaterialInfoTemplate.Empty()) return;
    for (const Definition::MaterialPair& pair : *materials) {
        Engine::GameObject* line = Engine::Instantiate(MaterialInfoTemplate, t);
        auto* info = line ? line->GetComponent<SharedComponents::MaterialInfoBehaviour>() : nullptr;
        if (info) info->Init(pair.Id, static_cast<double>(pair.Amount), false, "");
    }
}

int CampComponentMarkerBehaviour::ChargeLineCount() const {
    const Engine::GameObject* holder = ChargeMaterialHolder.Get();
    return holder ? holder->transform()->childCount() : 0;
}

void CampComponentMarkerBehaviour::SetUpgradeMarker(bool visible) {
    if (Engine::GameObject* holder = UpgradeHolder.Get()) holder->SetActive(visible);
}

void CampComponentMarkerBehaviour::Deinit() {
    // The manager may have gone first with the camp scene; only its current events are touched.
    if (_zoomToken != 0 && _events != nullptr && Game::Camp::CampSceneLinks::CurrentEvents() == _events)
        _events->OnCameraZoomChanged.Remove(_zoomToken);
    // Reset even when nothing was removed, so that a second Deinit does nothing and a later Init
    // can subscribe again.
    _zoomToken = 0;
    _events = nullptr;
}

void CampComponentMarkerBehaviour::RegisterType() {
    using M = CampComponentMarkerBehaviour;
    ENGINE_REGISTER_DERIVED_COMPONENT(M, CampMarkerBase, "UI.Widgets.Markers.CampComponentMarkerBehaviour",
                                      field("GameNotification", &M::GameNotification),
                                      field("UpgradeHolder", &M::UpgradeHolder),
                                      field("ChargeMaterialHolder", &M::ChargeMaterialHolder),
                                      field("MaterialInfoTemplate", &M::MaterialInfoTemplate));
}

}  // namespace UI::Widgets::Markers
