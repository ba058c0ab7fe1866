#pragma once
// In-place shuffle drawn from the engine's random source, so seeded runs repeat.
#include <utility>
#include <vector>

#include "engine/Random.h"

namespace Utils {

class ListExtensions {
public:
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        const int count = static_cast<int>(list.size());
        for (int i = 0; i + 1 < count; ++i) {
            int j = Engine::Random::Range(i, count);
            using std::swap;
            swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        }
    }
};

}  // namespace Utils
