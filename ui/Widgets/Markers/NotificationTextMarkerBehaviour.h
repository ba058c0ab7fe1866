#pragma once
// A short notice text of the marker layer at a spot on the screen.
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace Engine {
class RectTransform;
class Text;
}  // namespace Engine

namespace UI::Widgets::Markers {

// A screen-space text 50 units above its spot, for two seconds.
class NotificationTextMarkerBehaviour : public Engine::Component {
public:
    Engine::Handle<Engine::Text> Text;
    void Init(Engine::Vector3 screenPosition, const std::string& text);
    void Init(const Engine::RectTransform& rect, const std::string& text);

    static constexpr float _FADING_TIME = 2.0f;
    static constexpr float _POSITION_OFFSET = 50.0f;

    static void RegisterType();

protected:
    void Update() override;

private:
    float _fadingTimeLeft = 0.0f;
};

}  // namespace UI::Widgets::Markers
