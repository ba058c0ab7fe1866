/*
 * Shows an image that fades out over its countdown and is then deactivated, ready for the next
 * Init.
 */
#include "ui/Widgets/Markers/SavingIndicatorMarkerBehaviour.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Graphic.h"

namespace UI::Widgets::Markers {

void SavingIndicatorMarkerBehaviour::Init() {
    _fadingTimeLeft = _FADING_TIME;
    if (IndicatorImage) IndicatorImage->gameObject()->SetActive(true);
    // Sets full alpha at once, so the faded value of the last showing is not seen.
    Refresh();
}

void SavingIndicatorMarkerBehaviour::Refresh() {
    if (!IndicatorImage || !IndicatorImage->gameObject()->activeSelf()) return;
    // The time left is the alpha: 0.25 s before the end the image is a quarter opaque.
    IndicatorImage->color.a = _fadingTimeLeft;
    _fadingTimeLeft -= Engine::Time::deltaTime;
    if (_fadingTimeLeft <= 0.0f) IndicatorImage->gameObject()->SetActive(false);
}

void SavingIndicatorMarkerBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(SavingIndicatorMarkerBehaviour, "UI.Widgets.Markers.SavingIndicatorMarkerBehaviour",
                              field("IndicatorImage", &SavingIndicatorMarkerBehaviour::IndicatorImage));
}

}  // namespace UI::Widgets::Markers
