#pragma once
// The engine's one random source. Tests seed it; nothing else in the game may hold hidden randomness.
#include <cstdint>

namespace Engine {

class Random {
public:
    static void Seed(std::uint64_t seed);
    // Uniform float in [0, 1).
    static float Value();
    // Uniform float in [min, max); min when max <= min.
    static float Range(float min, float max);
    // Uniform integer in [min, max) (max exclusive); min when max <= min.
    static int Range(int min, int max);
    // Uniform integer in [0, n); 0 when n <= 0.
    static int Index(int n);
};

}  // namespace Engine
