#pragma once
// Easing curves of the tween library: progress 0..1 in, eased progress out.
#include <cstdint>
#include <string_view>

namespace Engine {

enum class Ease : std::uint8_t {  // a byte: it sits in every tween
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    OutBounce,
};

// What a tween uses unless told otherwise: a quadratic ease-out (fast start, gentle stop).
// Sequences themselves run their timeline linearly; their tweens keep their own easing.
inline constexpr Ease DefaultEase = Ease::OutQuad;

// Exactly 0 at (or before) 0 and exactly 1 at (or after) 1, so a tween lands on its end value.
float EaseValue(Ease ease, float t);

}  // namespace Engine
