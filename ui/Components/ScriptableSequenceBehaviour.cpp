/*
 * Counts a timer down in Update and runs the element at _elementIndex when it reaches 0. Steps are
 * only started, not waited for, so a long animation can overlap the next.
 */
#include "ui/Components/ScriptableSequenceBehaviour.h"

#include "engine/Time.h"
#include "engine/scene/ComponentRegistration.h"

namespace UI::Components {

void ScriptableSequenceBehaviour::OnEnable() {
    _elementIndex = 0;
    _timer = !Elements.empty() && Elements[0] ? Elements[0]->DelayInSeconds : 0.0f;
}

void ScriptableSequenceBehaviour::Update() {
    if (Elements.empty()) return;
    _timer -= Engine::Time::deltaTime;
    if (_timer > 0.0f) return;
    if (ScriptableSequenceElementBehaviour* element = Elements[_elementIndex].Get()) element->Run();
    ++_elementIndex;
    if (_elementIndex >= Elements.size()) {
        SetEnabled(false);
        return;
    }
    // Adding keeps the overshoot: a timer at -0.03 plus a delay of 0.5 gives 0.47. An empty handle
    // adds no delay.
    if (Elements[_elementIndex]) _timer += Elements[_elementIndex]->DelayInSeconds;
}

void ScriptableSequenceBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(ScriptableSequenceBehaviour, "UI.Components.ScriptableSequenceBehaviour",
                              field("Elements", &ScriptableSequenceBehaviour::Elements));
}

}  // namespace UI::Components
