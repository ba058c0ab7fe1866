#pragma once
// Moves the museum's background against the pedestal scroll: at the left end of the scroll
// it is shifted by the largest amount, at the right end by the smallest.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace Engine {
class ScrollRect;
}

namespace UI::Popups::MuseumPopup {

class MuseumBackgroundParallaxBehaviour : public Engine::Component {
public:
    Engine::Handle<Engine::ScrollRect> ScrollRect;
    float ScrollNormalizedRange = 1.0f;

    static void RegisterType();

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Vector2 _startOffsetMin, _startOffsetMax;
    float _parallaxRangeMin = 0.0f, _parallaxRangeMax = 0.0f;
};

}  // namespace UI::Popups::MuseumPopup
