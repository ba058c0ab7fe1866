#pragma once
// The value types every price, reward, loot list and chest of the game data is made of.
#include <cstdint>
#include <string>

#include "engine/Math.h"

namespace Definition {

struct MaterialPair {
    static void RegisterType();

    MaterialPair() = default;
    MaterialPair(std::int32_t id, std::int32_t amount) : Id(id), Amount(amount) {}

    std::int32_t Id = 0;  // a material id; an NPC id for "talkto" objectives
    std::int32_t Amount = 0;

    // "(Id={0},Amount={1})"
    std::string ToString() const;
    bool operator==(const MaterialPair&) const = default;
};

enum class MaterialCategoryEnum : std::int32_t {
    BASIC_CURRENCY = 1,
    MATERIAL = 2,
    VISIBLE_TOKENS = 3,
    INVISIBLE_TOKENS = 4,
    ARTIFACT_PARTS = 5,
    CHESTS = 6,
    SHARDS = 7,
};

// Material ids with a fixed role. FREE and VIDEO_REWARD only ever appear in offer prices.
enum class SpecialMaterialIdsEnum : std::int32_t {
    XP = 1,
    GEM = 2,
    ENERGY = 3,
    CAMP_XP = 4,
    FAME = 5,
    FREE = 8,
    VIDEO_REWARD = 9,
    COINS = 100,
    SPECIAL_KEY_1 = 5000,
    SPECIAL_KEY_2 = 5001,
    SPECIAL_WRENCH_1 = 5002,
    SHARD_CHIPPED = 40001,
    SHARD_FLAWED = 40002,
    SHARD_PERFECT = 40003,
};

constexpr std::int32_t ToId(SpecialMaterialIdsEnum id) { return static_cast<std::int32_t>(id); }

// A colour of the game data, components 0..1: the engine's colour.
using Color = Engine::Color;

}  // namespace Definition
