#pragma once
// One display state of an objective line, and the queue rules the HUD's animated lines follow:
// a change queues a short delay, a pulse when it is a rise and a check mark when it completes,
// then rests on the new numbers.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"

namespace UI::Widgets::Quests {

enum class ObjectiveInfoAnim : std::int32_t { NONE = 0, UPDATE = 1, FINISH = 2, DELAY = 3 };

class ObjectiveInfoState {
public:
    std::int32_t ObjectiveId = 0;
    Engine::SpritePtr Sprite;
    double Progress = 0;
    double ProgressMax = 0;
    ObjectiveInfoAnim Anim = ObjectiveInfoAnim::NONE;

    std::shared_ptr<ObjectiveInfoState> Clone() const { return std::make_shared<ObjectiveInfoState>(*this); }
    // The objective record's title; empty when the game data lacks it.
    std::string GetObjectiveTest() const;
    // "3 / 5".
    std::string GetProgressText() const;
    // Empty (0) for a maximum of 0.
    float GetProgressPercentage() const;
};

using ObjectiveInfoStates = std::vector<std::shared_ptr<ObjectiveInfoState>>;

// Queues `state` behind what is queued; false when it changes nothing (the last state already
// shows the same objective at the same progress).
bool AddObjectiveInfoState(ObjectiveInfoStates& states, const ObjectiveInfoState& state);
void RemoveRestingStates(ObjectiveInfoStates& states);

}  // namespace UI::Widgets::Quests
