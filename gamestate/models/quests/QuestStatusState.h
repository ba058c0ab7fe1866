#pragma once
// The status of questlines and quests.
#include <cstdint>

enum class QuestStatusState : std::int32_t { LOCKED = 0, UNLOCKED = 1, FINISHED = 2 };
