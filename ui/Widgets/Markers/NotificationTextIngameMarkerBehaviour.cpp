/*
 * Shows one notice at a time over a world point. Init removes the previous notice, takes over
 * _instance and works out the reading time from the text; Update waits for that time to pass, then
 * fades the listed graphics and destroys the object. The position is recalculated each frame, also
 * during the fade, so the text keeps to its point as the camera moves.
 */
#include "ui/Widgets/Markers/NotificationTextIngameMarkerBehaviour.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace UI::Widgets::Markers {

void NotificationTextIngameMarkerBehaviour::Init(Engine::Vector3 worldPosition, const std::string& text) {
    // A marker that is already current may be started again; only a different one is destroyed.
    if (NotificationTextIngameMarkerBehaviour* previous = _instance.Get(); previous != nullptr && previous != this)
        Engine::Destroy(previous->gameObject());
    _instance = this;
    _worldPosition = worldPosition;
    _worldOffset = {0, 0.5f, 0};
    RecalculatePosition();
    _timeInit = Engine::Time::time;
    _timeOnScreen = 0.25f + 0.1f * static_cast<float>(Engine::CodePointCount(text));
    if (NotifText) NotifText->text = text;
}

void NotificationTextIngameMarkerBehaviour::Update() {
    if (Engine::Time::time > _timeInit + _timeOnScreen) {
        for (const auto& graphic : ComponentsToChangeAlpha) {
            if (!graphic) continue;
            // From full alpha, steps of 0.05 take about 20 frames.
            const float alpha = graphic->color.a - _decreaseAlphaPerFrame;
            if (alpha <= 0.0f) {
                Engine::Destroy(gameObject());
                return;
            }
            graphic->color.a = alpha;
        }
    }
    RecalculatePosition();
}

void NotificationTextIngameMarkerBehaviour::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(NotificationTextIngameMarkerBehaviour, LevelMarkerBase,
                                      "UI.Widgets.Markers.NotificationTextIngameMarkerBehaviour",
                                      field("NotifText", &NotificationTextIngameMarkerBehaviour::NotifText),
                                      field("ComponentsToChangeAlpha", &NotificationTextIngameMarkerBehaviour::ComponentsToChangeAlpha));
}

}  // namespace UI::Widgets::Markers
