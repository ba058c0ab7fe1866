/*
 * Evaluates a keyframed curve by finding the two keys around a time and blending their values and
 * slopes.
 */
#include "engine/scene/Curve.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    // Tangents are infinite for stepped keys: hold the left value.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    float t = (time - a.time) / span;
    float t2 = t * t;
    float t3 = t2 * t;
    float h00 = 2 * t3 - 3 * t2 + 1;
    float h10 = t3 - 2 * t2 + t;
    float h01 = -2 * t3 + 3 * t2;
    float h11 = t3 - t2;
    // With keys (0, 0) and (2, 10), flat tangents and time 1, t and h01 are both 0.5 and the
    // result is 5. An outTangent of 4 on the left key adds 0.125 * 2 * 4 = 1.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace Engine
