#include "engine/Random.h"

#include <random>

namespace Engine {
namespace {

// splitmix64: small, fast, and the same sequence on every standard library.
struct Source {
    std::uint64_t state = std::random_device{}();
    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
};

Source& source() {
    static Source s;
    return s;
}

}  // namespace

void Random::Seed(std::uint64_t seed) { source().state = seed; }

float Random::Value() {
    // 24 random bits give every float in [0, 1) on a uniform grid.
    return static_cast<float>(source().Next() >> 40) * (1.0f / 16777216.0f);
}

float Random::Range(float min, float max) {
    if (!(max > min)) return min;
    float v = min + (max - min) * Value();
    return v < max ? v : min;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(source().Next() % span));
}

int Random::Index(int n) { return Range(0, n); }

}  // namespace Engine
