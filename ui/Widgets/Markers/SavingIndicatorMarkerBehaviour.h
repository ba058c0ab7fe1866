#pragma once
// The marker layer's sign that the game was just saved.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace Engine {
class Image;
}

namespace UI::Widgets::Markers {

// Shown for a second after each save, in developer mode only.
class SavingIndicatorMarkerBehaviour : public Engine::Component {
public:
    Engine::Handle<Engine::Image> IndicatorImage;
    void Init();

    static constexpr float _FADING_TIME = 1.0f;

    static void RegisterType();

protected:
    void Update() override { Refresh(); }

private:
    void Refresh();
    float _fadingTimeLeft = 0.0f;
};

}  // namespace UI::Widgets::Markers
