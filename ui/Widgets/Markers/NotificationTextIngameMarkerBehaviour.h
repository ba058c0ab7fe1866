#pragma once
// The one notice text of the marker layer that follows a world point.
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "ui/Widgets/Markers/LevelMarkerBase.h"

namespace Engine {
class Graphic;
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

    static void RegisterType();

protected:
    void Update() override;

private:
    static inline Engine::Handle<NotificationTextIngameMarkerBehaviour> _instance;
    float _timeOnScreen = 0.5f;
    float _decreaseAlphaPerFrame = 0.05f;
    double _timeInit = 0.0;
};

}  // namespace UI::Widgets::Markers
