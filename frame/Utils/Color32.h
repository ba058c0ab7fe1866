#pragma once
// An 8-bit RGBA colour, as hex texts describe them.
#include <cstdint>

#include "engine/Math.h"

namespace Utils {

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;

    bool operator==(const Color32&) const = default;
    Engine::Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

}  // namespace Utils
