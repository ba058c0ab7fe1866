/*
 * Pins a marker one unit above a piece's transform. Init places it once at the start, and Update
 * then copies the piece's current position before each projection; once the piece is gone its
 * handle yields null and the last point stays in use.
 */
#include "ui/Widgets/Markers/LaserRotateMarkerBehaviour.h"

#include "engine/Transform.h"
#include "engine/scene/ComponentRegistration.h"

namespace UI::Widgets::Markers {

void LaserRotateMarkerBehaviour::Init(Engine::Transform* worldTransform) {
    _worldTransform = Engine::Handle<Engine::Transform>(worldTransform);
    _worldOffset = {0, 1, 0};
    InitWorldPosition(worldTransform ? worldTransform->position() : Engine::Vector3{});
}

void LaserRotateMarkerBehaviour::Update() {
    // The piece moves while it is dragged.
    if (Engine::Transform* target = _worldTransform.Get()) _worldPosition = target->position();
    RecalculatePosition();
}

void LaserRotateMarkerBehaviour::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(LaserRotateMarkerBehaviour, LevelMarkerBase, "UI.Widgets.Markers.LaserRotateMarkerBehaviour");
}

}  // namespace UI::Widgets::Markers
