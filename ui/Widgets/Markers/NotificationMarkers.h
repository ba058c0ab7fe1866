#pragma once
// The small text and icon markers of the marker layer: the one in-level notice text, the
// screen-space notice text, the required-material bubble and the saving indicator.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "ui/Widgets/Markers/LevelMarkerBase.h"

namespace Engine {
class Graphic;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace UI::Widgets::Markers {

// Stays 0.25 s plus 0.1 s per character, then fades by 0.05 a frame; a new one ends the old one.
class NotificationTextIngameMarkerBehaviour : public LevelMarkerBase {
public:
    Engine::Handle<Engine::Text> NotifText;
    std::vector<Engine::Handle<Engine::Graphic>> ComponentsToChangeAlpha;

    void Init(Engine::Vector3 worldPosition, const std::string& text);
    float TimeOnScreen() const { return _timeOnScreen; }
    static NotificationTextIngameMarkerBehaviour* Current() { return _instance.Get(); }

protected:
    void Update() override;

private:
    static inline Engine::Handle<NotificationTextIngameMarkerBehaviour> _instance;
    float _timeOnScreen = 0.5f;
    float _decreaseAlphaPerFrame = 0.05f;
    double _timeInit = 0.0;
};

// Rises half a world unit while it fades by 0.01 a frame.
class SpeciaMaterialRequiredMarkerBehaviour : public LevelMarkerBase {
public:
    Engine::Handle<Engine::Image> MaterialImage, BubbleImage;
    void Init(Engine::Vector3 worldPosition, std::int32_t materialId);

protected:
    void Update() override;

private:
    void RefreshPosition();
};

// A screen-space text 50 units above its spot, for two seconds.
class NotificationTextMarkerBehaviour : public Engine::Component {
public:
    Engine::Handle<Engine::Text> Text;
    void Init(Engine::Vector3 screenPosition, const std::string& text);
    void Init(const Engine::RectTransform& rect, const std::string& text);

    static constexpr float _FADING_TIME = 2.0f;
    static constexpr float _POSITION_OFFSET = 50.0f;

protected:
    void Update() override;

private:
    float _fadingTimeLeft = 0.0f;
};

// Shown for a second after each save, in developer mode only.
class SavingIndicatorMarkerBehaviour : public Engine::Component {
public:
    Engine::Handle<Engine::Image> IndicatorImage;
    void Init();

    static constexpr float _FADING_TIME = 1.0f;

protected:
    void Update() override { Refresh(); }

private:
    void Refresh();
    float _fadingTimeLeft = 0.0f;
};

}  // namespace UI::Widgets::Markers
