/*
 * Places a marker one unit above a fixed world point: Init stores the offset and passes the point
 * to the inherited InitWorldPosition.
 */
#include "ui/Widgets/Markers/TutorialArrowMarkerBehaviour.h"

#include "engine/Transform.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Selectable.h"

namespace UI::Widgets::Markers {

void TutorialArrowMarkerBehaviour::Init(Engine::Vector3 worldPosition, Engine::Transform* target) {
    _target = Engine::Handle<Engine::Transform>(target);
    // Set before InitWorldPosition, so the offset is in place for whatever position that call
    // works out.
    _worldOffset = {0, 1, 0};
    InitWorldPosition(worldPosition);
}

void TutorialArrowMarkerBehaviour::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(TutorialArrowMarkerBehaviour, LevelMarkerBase, "UI.Widgets.Markers.TutorialArrowMarkerBehaviour",
                                      field("ClickButton", &TutorialArrowMarkerBehaviour::ClickButton));
}

}  // namespace UI::Widgets::Markers
