#include "ui/Screens/MarkerBottomScreen.h"

#include "engine/Log.h"
#include "engine/scene/Templates.h"
#include "ui/Widgets/Markers/LaserRotateMarkerBehaviour.h"
#include "ui/Widgets/Markers/TutorialArrowMarkerBehaviour.h"

namespace UI::Screens {

void MarkerBottomScreen::Awake() {
    _instance = this;
    if (TutorialArrowMarker.Empty()) Engine::Log::Error("You are missing references in some Marker's prefabs!");
}

void MarkerBottomScreen::OnDestroy() {
    if (_instance.Get() == this) _instance.Reset();
}

Widgets::Markers::TutorialArrowMarkerBehaviour* MarkerBottomScreen::CreateTutorialArrowMarker(Engine::Vector3 worldPosition,
                                                                                           Engine::Transform* target) {
    MarkerBottomScreen* layer = _instance.Get();
    if (layer == nullptr || layer->TutorialArrowMarker.Empty()) return nullptr;
    Engine::GameObject* copy = Engine::Instantiate(layer->TutorialArrowMarker, layer->transform());
    auto* marker = copy ? copy->GetComponent<Widgets::Markers::TutorialArrowMarkerBehaviour>() : nullptr;
    if (marker) marker->Init(worldPosition, target);
    return marker;
}

Widgets::Markers::LaserRotateMarkerBehaviour* MarkerBottomScreen::CreateLaserRotateMarker(Engine::Transform* transformPosition) {
    MarkerBottomScreen* layer = _instance.Get();
    if (layer == nullptr || layer->LaserRotateMarker.Empty()) return nullptr;
    Engine::GameObject* copy = Engine::Instantiate(layer->LaserRotateMarker, layer->transform());
    auto* marker = copy ? copy->GetComponent<Widgets::Markers::LaserRotateMarkerBehaviour>() : nullptr;
    if (marker) {
        marker->Init(transformPosition);
    } else if (copy) {
        Engine::Destroy(copy);
    }
    return marker;
}

}  // namespace UI::Screens
