/*
 * Numbers the hints the badge can show, zero meaning none.
 */
#pragma once
// The camp notification badge.
#include <cstdint>

enum class GameNotificationType : std::int32_t {
    NONE = 0,
    CHEST_OPEN = 1,
    SPIRIT_SUMMON = 2,
    SPIRIT_UNLOCK_SLOT = 3,
    SPIRIT_PLACEMENT = 4,
};
