/*
 * Runs four kinds of short-lived marker, each started by Init and ended from its own Update. The
 * in-level notice and the material bubble lose a fixed amount of alpha per frame, so their fades
 * take longer at a low frame rate. The screen notice and the saving indicator count deltaTime down
 * instead. The first three destroy their object at the end, while the indicator only deactivates
 * its image and can be started again.
 */
#include "ui/Widgets/Markers/NotificationMarkers.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamestate/services/AssetManager.h"

namespace UI::Widgets::Markers {

void NotificationTextIngameMarkerBehaviour::Init(Engine::Vector3 worldPosition, const std::string& text) {
    // The test against this lets the current marker be started again without destroying itself.
    if (NotificationTextIngameMarkerBehaviour* previous = _instance.Get(); previous != nullptr && previous != this)
        Engine::Destroy(previous->gameObject());
    _instance = this;
    _worldPosition = worldPosition;
    _worldOffset = {0, 0.5f, 0};
    RecalculatePosition();
    _timeInit = Engine::Time::time;
    // Ten characters give 0.25 + 1.0 = 1.25 s before the fade begins.
    _timeOnScreen = 0.25f + 0.1f * static_cast<float>(Engine::CodePointCount(text));
    if (NotifText) NotifText->text = text;
}

void NotificationTextIngameMarkerBehaviour::Update() {
    if (Engine::Time::time > _timeInit + _timeOnScreen) {
        for (const auto& graphic : ComponentsToChangeAlpha) {
            if (!graphic) continue;
            const float alpha = graphic->color.a - _decreaseAlphaPerFrame;
            // The first graphic to run out ends the whole marker, so the faintest one sets the
            // length of the fade.
            if (alpha <= 0.0f) {
                Engine::Destroy(gameObject());
                return;
            }
            graphic->color.a = alpha;
        }
    }
    RecalculatePosition();
}

void SpeciaMaterialRequiredMarkerBehaviour::Init(Engine::Vector3 worldPosition, std::int32_t materialId) {
    _worldPosition = worldPosition;
    if (MaterialImage) MaterialImage->sprite = Managers::AssetManager::GetMaterialSprite(materialId);
    RefreshPosition();
}

void SpeciaMaterialRequiredMarkerBehaviour::RefreshPosition() {
    const float alpha = MaterialImage ? MaterialImage->color.a : 1.0f;
    // The lift follows from the alpha: 1 gives 0, 0.5 gives 0.25 and 0 gives the full 0.5.
    _worldOffset = {0, (1.0f - alpha) * 0.5f, 0};
    RecalculatePosition();
}

void SpeciaMaterialRequiredMarkerBehaviour::Update() {
    // Runs before the fade step, so the height matches the alpha set in the frame before.
    RefreshPosition();
    const float alpha = (MaterialImage ? MaterialImage->color.a : 1.0f) - 0.01f;
    const Engine::Color colour{1, 1, 1, alpha};
    if (MaterialImage) MaterialImage->color = colour;
    if (BubbleImage) BubbleImage->color = colour;
    if (alpha <= 0.0f) Engine::Destroy(gameObject());
}

void NotificationTextMarkerBehaviour::Init(Engine::Vector3 screenPosition, const std::string& text) {
    if (Text) Text->text = text;
    _fadingTimeLeft = _FADING_TIME;
    transform()->SetPosition(screenPosition + Engine::Vector3{0, _POSITION_OFFSET, 0});
}

void NotificationTextMarkerBehaviour::Init(const Engine::RectTransform& rect, const std::string& text) {
    Init(rect.transform()->position(), text);
}

void NotificationTextMarkerBehaviour::Update() {
    _fadingTimeLeft -= Engine::Time::deltaTime;
    if (_fadingTimeLeft <= 0.0f) Engine::Destroy(gameObject());
}

void SavingIndicatorMarkerBehaviour::Init() {
    // With a time of 1 the seconds left can serve directly as the alpha in Refresh.
    _fadingTimeLeft = _FADING_TIME;
    if (IndicatorImage) IndicatorImage->gameObject()->SetActive(true);
    Refresh();
}

void SavingIndicatorMarkerBehaviour::Refresh() {
    // While the image is inactive the countdown rests, until Init activates it again.
    if (!IndicatorImage || !IndicatorImage->gameObject()->activeSelf()) return;
    IndicatorImage->color.a = _fadingTimeLeft;
    _fadingTimeLeft -= Engine::Time::deltaTime;
    if (_fadingTimeLeft <= 0.0f) IndicatorImage->gameObject()->SetActive(false);
}

}  // namespace UI::Widgets::Markers
