#pragma once
// The overlay layer of the markers drawn beneath the others (speech bubbles, laser-rotate
// markers, tutorial arrows). It keeps its place among its siblings. Of its factories the
// tutorial arrow's, the laser-rotate marker's and the speech bubbles' are built so far.
#include <functional>
#include <vector>

#include "engine/Handle.h"
#include "engine/ui/Sprite.h"
#include "engine/Math.h"
#include "engine/scene/AssetRef.h"
#include "ui/Screens/ScreenBehaviour.h"

namespace Engine {
class Transform;
}

namespace UI::Widgets::Markers {
class TutorialArrowMarkerBehaviour;
class LaserRotateMarkerBehaviour;
class SpeechBubbleMarkerBehaviour;
class CampComponentMarkerBehaviour;
struct SpeechBubblePage;
}

namespace UI::Screens {

class MarkerBottomScreen : public ScreenBehaviour {
public:
    Engine::TemplateRef TutorialArrowMarker;
    Engine::TemplateRef SpeechBubbleMarker;

    // A tutorial arrow at the world point; null without the layer or its template.
    static Widgets::Markers::TutorialArrowMarkerBehaviour* CreateTutorialArrowMarker(Engine::Vector3 worldPosition,
                                                                                     Engine::Transform* target);

    Engine::TemplateRef LaserRotateMarker;
    // A rotate marker following the laser piece; null without the layer or its template. The
    // caller destroys its object to remove it.
    static Widgets::Markers::LaserRotateMarkerBehaviour* CreateLaserRotateMarker(Engine::Transform* transformPosition);

    // A text bubble at the world point plus the offset, showing the pages in turn; it removes
    // itself after the last one unless permanent. Null without the layer or its template.
    static Widgets::Markers::SpeechBubbleMarkerBehaviour* CreateSpeechBubbleMarker(
        Engine::Vector3 worldPosition, Engine::Vector3 worldOffset, std::vector<Widgets::Markers::SpeechBubblePage> textData,
        bool isPermanent);
    // An icon bubble; a permanent one runs `onClick` when clicked (the NPC's tap).
    static Widgets::Markers::SpeechBubbleMarkerBehaviour* CreateSpeechBubbleMarker(Engine::Vector3 worldPosition,
                                                                                Engine::Vector3 worldOffset,
                                                                                Engine::SpritePtr sprite, bool isPermanent,
                                                                                std::function<void()> onClick);

    Engine::TemplateRef CampComponentMarker;
    // A camp building's status marker at the world point; null without the layer or its template.
    static Widgets::Markers::CampComponentMarkerBehaviour* CreateCampComponentMarker(Engine::Vector3 worldPosition);

    static MarkerBottomScreen* Instance() { return _instance.Get(); }

    static void RegisterType();

protected:
    void Awake() override;
    void OnDestroy() override;
    bool KeepsSiblingPlace() const override { return true; }

private:
    static inline Engine::Handle<MarkerBottomScreen> _instance;
};

}  // namespace UI::Screens
