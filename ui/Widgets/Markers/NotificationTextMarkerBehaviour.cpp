/*
 * Puts a text at a fixed screen spot and destroys it once its time has run out. Both Init
 * overloads end in the same one, which sets the countdown and the position; Update only counts
 * down and never moves the text.
 */
#include "ui/Widgets/Markers/NotificationTextMarkerBehaviour.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace UI::Widgets::Markers {

void NotificationTextMarkerBehaviour::Init(Engine::Vector3 screenPosition, const std::string& text) {
    if (Text) Text->text = text;
    _fadingTimeLeft = _FADING_TIME;
    transform()->SetPosition(screenPosition + Engine::Vector3{0, _POSITION_OFFSET, 0});
}

void NotificationTextMarkerBehaviour::Init(const Engine::RectTransform& rect, const std::string& text) {
    // The position is read once, so the rect need not outlive this call.
    Init(rect.transform()->position(), text);
}

void NotificationTextMarkerBehaviour::Update() {
    _fadingTimeLeft -= Engine::Time::deltaTime;
    if (_fadingTimeLeft <= 0.0f) Engine::Destroy(gameObject());
}

void NotificationTextMarkerBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(NotificationTextMarkerBehaviour, "UI.Widgets.Markers.NotificationTextMarkerBehaviour",
                              field("Text", &NotificationTextMarkerBehaviour::Text));
}

}  // namespace UI::Widgets::Markers
