#pragma once
// The symbol shown above an NPC in one of its states; stored as a 32-bit integer.
#include <cstdint>
#include <string>

namespace Game::Level::Components {

enum class NpcEmoticon : std::int32_t {
    NONE = 0,
    Normal = 1,
    Sad = 2,
    Angry = 3,
    AfraidOf = 4,
    Talk = 5,
    QuestNew = 10,
    QuestFinished = 11,
};

// The member's name ("QuestNew"); the number for a value without one.
std::string ToString(NpcEmoticon emoticon);

}  // namespace Game::Level::Components
