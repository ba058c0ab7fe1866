#pragma once
// One step of a timed sequence (ScriptableSequenceBehaviour runs them in order).
#include "engine/Component.h"

namespace UI::Components {

class ScriptableSequenceElementBehaviour : public Engine::Component {
public:
    // Counted from the run of the element before (from the start for the first).
    float DelayInSeconds = 0.0f;
    virtual void Run() = 0;

    static void RegisterType();
};

}  // namespace UI::Components
