/*
 * Turns linear progress into eased progress: both ends are pinned first, then the chosen curve is
 * evaluated.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/Math.h"

namespace Engine {
namespace {

// Four parabolas of equal steepness, shifted and raised so that they meet. At t = 1/2.75 the first
// reaches 7.5625 * t * t = 1, and the second starts there with 0.25 + 0.75 = 1.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    if (!(t > 0.0f)) return 0.0f;  // also NaN
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2.0f - t);
        // Both halves give 0.5 at t = 0.5, so the curve has no jump.
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            float u = 1.0f - t;
            return 1.0f - 4.0f * u * u * u;
        }
        case Ease::InSine: return 1.0f - std::cos(t * Mathf::Pi * 0.5f);
        case Ease::OutSine: return std::sin(t * Mathf::Pi * 0.5f);
        case Ease::InOutSine: return 0.5f * (1.0f - std::cos(t * Mathf::Pi));
        case Ease::OutBounce: return outBounce(t);
    }
    // Reached only by a value outside the enum, which then runs linearly.
    return t;
}

}  // namespace Engine
