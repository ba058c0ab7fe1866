/*
 * Shifts the background sideways every frame according to the scroll's horizontal position. Start
 * stores the rect's original offsets and derives the limits of the shift from them; Update maps
 * the scroll position into those limits and moves both offsets equally, which keeps the width.
 */
#include "ui/Popups/Museum/MuseumBackgroundParallaxBehaviour.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace UI::Popups::MuseumPopup {

void MuseumBackgroundParallaxBehaviour::Start() {
    const Engine::RectTransform* rect = gameObject()->GetComponent<Engine::RectTransform>();
    if (rect == nullptr) return;
    _startOffsetMin = Engine::Tweens::GetOffsetMin(*rect);
    _startOffsetMax = Engine::Tweens::GetOffsetMax(*rect);
    // The limits are the shifts that bring one edge's offset to zero: offsets of -200 and 200 give
    // a range from -200 to 200.
    _parallaxRangeMin = -_startOffsetMax.x;
    _parallaxRangeMax = -_startOffsetMin.x;
}

void MuseumBackgroundParallaxBehaviour::Update() {
    Engine::RectTransform* rect = gameObject()->GetComponent<Engine::RectTransform>();
    const Engine::ScrollRect* scroll = ScrollRect.Get();
    if (rect == nullptr || scroll == nullptr || ScrollNormalizedRange == 0.0f) return;
    const float x = scroll->horizontalNormalizedPosition();
    // Stretches the scroll position around its middle. A range of 1 gives t = x; with 2, x from 0
    // to 1 gives only 0.25 to 0.75; with 0.5, the whole shift happens between x = 0.25 and 0.75.
    const float t = std::clamp((x + (ScrollNormalizedRange - 1.0f) * 0.5f) / ScrollNormalizedRange, 0.0f, 1.0f);
    const float shift = _parallaxRangeMin + (1.0f - t) * (_parallaxRangeMax - _parallaxRangeMin);
    // Added to the stored start offsets, not the current ones, so the shift does not pile up from
    // frame to frame.
    Engine::Tweens::SetOffsetMin(*rect, _startOffsetMin + Engine::Vector2{shift, 0.0f});
    Engine::Tweens::SetOffsetMax(*rect, _startOffsetMax + Engine::Vector2{shift, 0.0f});
}

void MuseumBackgroundParallaxBehaviour::RegisterType() {
    using Self = MuseumBackgroundParallaxBehaviour;
    ENGINE_REGISTER_COMPONENT(Self, "UI.Popups.MuseumPopup.MuseumBackgroundParallaxBehaviour",
                              field("ScrollRect", &Self::ScrollRect),
                              field("ScrollNormalizedRange", &Self::ScrollNormalizedRange));
}

}  // namespace UI::Popups::MuseumPopup
