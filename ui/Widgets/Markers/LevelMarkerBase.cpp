/*
 * Keeps a world point and turns it into a screen place for the marker's transform. The offset is
 * added only at projection, so the stored point stays that of the followed thing. From a screen
 * position the path runs the other way: the camera gives the world point and the transform takes
 * the screen point as it is.
 */
#include "ui/Widgets/Markers/LevelMarkerBase.h"

#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistration.h"

namespace UI::Widgets::Markers {

void LevelMarkerBase::InitWorldPosition(Engine::Vector3 worldPosition) {
    _worldPosition = worldPosition;
    RecalculatePosition();
}

void LevelMarkerBase::InitScreenPosition(Engine::Vector3 screenPosition) {
    if (Engine::Camera* camera = Engine::Camera::main()) _worldPosition = camera->ScreenToWorldPoint(screenPosition);
    transform()->SetPosition(screenPosition);
}

void LevelMarkerBase::RecalculatePosition() {
    if (Engine::Camera* camera = Engine::Camera::main())
        transform()->SetPosition(camera->WorldToScreenPoint(_worldPosition + _worldOffset));
}

void LevelMarkerBase::RegisterType() {
    ENGINE_REGISTER_COMPONENT(LevelMarkerBase, "UI.Widgets.Markers.LevelMarkerBase");
}

}  // namespace UI::Widgets::Markers
