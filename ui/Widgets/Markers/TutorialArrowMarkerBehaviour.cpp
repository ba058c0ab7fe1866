#include "ui/Widgets/Markers/TutorialArrowMarkerBehaviour.h"

#include "engine/Transform.h"

namespace UI::Widgets::Markers {

void TutorialArrowMarkerBehaviour::Init(Engine::Vector3 worldPosition, Engine::Transform* target) {
    _target = Engine::Handle<Engine::Transform>(target);
    _worldOffset = {0, 1, 0};
    InitWorldPosition(worldPosition);
}

}  // namespace UI::Widgets::Markers
