#pragma once
// The overlay layer of the markers drawn beneath the others (speech bubbles, laser-rotate
// markers, tutorial arrows). It keeps its place among its siblings. Of its factories the
// tutorial arrow's and the laser-rotate marker's are built so far.
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/scene/AssetRef.h"
#include "ui/Screens/ScreenBehaviour.h"

namespace Engine {
class Transform;
}

namespace UI::Widgets::Markers {
class TutorialArrowMarkerBehaviour;
class LaserRotateMarkerBehaviour;
}

namespace UI::Screens {

class MarkerBottomScreen : public ScreenBehaviour {
public:
    Engine::TemplateRef TutorialArrowMarker;

    // A tutorial arrow at the world point; null without the layer or its template.
    static Widgets::Markers::TutorialArrowMarkerBehaviour* CreateTutorialArrowMarker(Engine::Vector3 worldPosition,
                                                                                     Engine::Transform* target);

    Engine::TemplateRef LaserRotateMarker;
    // A rotate marker following the laser piece; null without the layer or its template. The
    // caller destroys its object to remove it.
    static Widgets::Markers::LaserRotateMarkerBehaviour* CreateLaserRotateMarker(Engine::Transform* transformPosition);

    static MarkerBottomScreen* Instance() { return _instance.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    bool KeepsSiblingPlace() const override { return true; }

private:
    static inline Engine::Handle<MarkerBottomScreen> _instance;
};

}  // namespace UI::Screens
