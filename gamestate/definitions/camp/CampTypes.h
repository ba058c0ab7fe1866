#pragma once
// Enumerations of the camp's game data, shared with the camp model.
#include <cstdint>

namespace Definition::Camp {

// The five decoration slots of a trailer.
enum class CampTrailerDecorationType : std::int32_t {
    BODY = 1,
    DOOR = 2,
    ROOF = 3,
    STAIRS = 4,
    WINDOW = 5,
};

// The cost tier of a trailer decoration; the camp shows the matching look.
enum class CampTrailerCostType : std::int32_t {
    BASIC = 1,
    GOLD = 2,
    GEM = 3,
};

// The three summoning cards.
enum class SpiritType : std::int32_t {
    BASIC = 1,
    EPIC = 2,
    GEM = 3,
};

}  // namespace Definition::Camp
