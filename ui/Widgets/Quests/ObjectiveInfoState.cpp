/*
 * Formats one objective's progress for display and turns each change of it into a run of animation
 * states ending in a resting one.
 */
#include "ui/Widgets/Quests/ObjectiveInfoState.h"

#include <algorithm>

#include "engine/Numbers.h"
#include "frame/AppContext.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/definitions/quest/QuestDefinitions.h"

namespace UI::Widgets::Quests {

std::string ObjectiveInfoState::GetObjectiveTest() const {
    const auto* definitions = AppContext::Definitions.get();
    if (definitions == nullptr) return {};
    const auto* record = definitions->ObjectiveTable().Find(ObjectiveId);
    return record ? record->TitleText : std::string();
}

std::string ObjectiveInfoState::GetProgressText() const {
    return Engine::Numbers::Format(Progress) + " / " + Engine::Numbers::Format(ProgressMax);
}

// A fraction rather than a percentage: 3 of 5 gives 0.6. It is not clamped, so progress beyond the
// maximum gives more than 1.
float ObjectiveInfoState::GetProgressPercentage() const {
    if (ProgressMax <= 0) return 0.0f;
    return static_cast<float>(Progress / ProgressMax);
}

void RemoveRestingStates(ObjectiveInfoStates& states) {
    std::erase_if(states, [](const auto& s) { return s->Anim == ObjectiveInfoAnim::NONE; });
}

bool AddObjectiveInfoState(ObjectiveInfoStates& states, const ObjectiveInfoState& state) {
    if (!states.empty() && states.back()->ObjectiveId == state.ObjectiveId && states.back()->Progress == state.Progress)
        return false;
    // Each step needs its own object, both to carry its own Anim and because
    // ObjectiveInfoBehaviour tells states apart by pointer.
    auto copy = [&](ObjectiveInfoAnim anim) {
        auto s = state.Clone();
        s->Anim = anim;
        states.push_back(std::move(s));
    };
    copy(ObjectiveInfoAnim::DELAY);
    if (state.Progress == state.ProgressMax) {
        copy(ObjectiveInfoAnim::UPDATE);
        // The size already includes the DELAY just added, so 2 means something was queued before.
        // The old resting state counts, so it is removed only afterwards: [NONE 2/5] plus 3/5
        // becomes [DELAY, UPDATE, NONE], all at 3/5.
        copy(ObjectiveInfoAnim::FINISH);
    } else if (states.size() >= 2 && state.Progress > 0) {
        copy(ObjectiveInfoAnim::UPDATE);
    }
    RemoveRestingStates(states);
    copy(ObjectiveInfoAnim::NONE);
    return true;
}

}  // namespace UI::Widgets::Quests
