/*
 * Makes tutorial arrows on the bottom marker layer and hands the level a plain game object, which
 * keeps user interface types out of the level code.
 */
#include "app/adapters/TutorialArrowMarkers.h"

#include "ui/Screens/MarkerBottomScreen.h"
#include "ui/Widgets/Markers/TutorialArrowMarkerBehaviour.h"

namespace Game::Level::Components {

namespace {

class BottomLayerArrowMarkers : public ITutorialArrowMarkers {
public:
    Engine::GameObject* CreateMarker(Engine::Vector3 worldPosition, Engine::Transform* target) override {
        auto* marker = UI::Screens::MarkerBottomScreen::CreateTutorialArrowMarker(worldPosition, target);
        // Null tells the level that no arrow was made, so callers have to check.
        return marker ? marker->gameObject() : nullptr;
    }
};

}  // namespace

ITutorialArrowMarkers& TutorialArrowMarkers() {
    static BottomLayerArrowMarkers markers;
    return markers;
}

}  // namespace Game::Level::Components
