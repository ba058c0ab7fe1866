/*
 * Turns an emoticon into its member name through a switch, with decimal text as the fallback.
 */
#include "gamestate/records/NpcEmoticon.h"

namespace Game::Level::Components {

std::string ToString(NpcEmoticon emoticon) {
    switch (emoticon) {
        case NpcEmoticon::NONE: return "NONE";
        case NpcEmoticon::Normal: return "Normal";
        case NpcEmoticon::Sad: return "Sad";
        case NpcEmoticon::Angry: return "Angry";
        case NpcEmoticon::AfraidOf: return "AfraidOf";
        case NpcEmoticon::Talk: return "Talk";
        case NpcEmoticon::QuestNew: return "QuestNew";
        case NpcEmoticon::QuestFinished: return "QuestFinished";
    }
    // Reached for numbers in the gap or beyond the members: 7 lies between Talk and QuestNew and
    // gives "7".
    return std::to_string(static_cast<std::int32_t>(emoticon));
}

}  // namespace Game::Level::Components
