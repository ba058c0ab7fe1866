/*
 * Projects the stored world point through the main camera, each frame from Update or at once for a
 * caller.
 */
#include "ui/Widgets/Markers/MapMarkerBase.h"

#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistration.h"

namespace UI::Widgets::Markers {

void MapMarkerBase::RecalculatePosition() {
    // The offset is added before projection, so it counts in world units.
    if (Engine::Camera* camera = Engine::Camera::main())
        transform()->SetPosition(camera->WorldToScreenPoint(_worldPosition + _worldOffset));
}

void MapMarkerBase::RegisterType() { ENGINE_REGISTER_COMPONENT(MapMarkerBase, "UI.Widgets.Markers.MapMarkerBase"); }

}  // namespace UI::Widgets::Markers
