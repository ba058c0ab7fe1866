#pragma once
// The quest callbacks. Each raise reaches the listeners present when it began, so an
// objective that stops or starts listening during a raise changes only later raises.
#include <cstdint>

#include "engine/Event.h"

namespace Model::Quests {

struct PlayerTalkToEvent {
    // The NPC definition id of the NPC the player has just talked to.
    std::int32_t NpcId = 0;
};

class QuestsModelEvents {
public:
    Engine::Event<const PlayerTalkToEvent&> OnPlayerTalkTo;
    Engine::Event<> OnActualQuestlineChanged;
    Engine::Event<> OnQuestlineFinished;
    Engine::Event<> OnQuestFinished;
    Engine::Event<> OnQuestStepFinished;
    Engine::Event<> OnQuestObjectiveFinished;
};

}  // namespace Model::Quests
