#pragma once
// A timed sequence of little animations on a screen.
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "ui/Components/ScriptableSequenceElementBehaviour.h"

namespace UI::Components {

// Runs its elements in order, at most one a frame, then disables itself; enabling it again
// starts over.
class ScriptableSequenceBehaviour : public Engine::Component {
public:
    std::vector<Engine::Handle<ScriptableSequenceElementBehaviour>> Elements;
    void Reset() { SetEnabled(false); }

    static void RegisterType();

protected:
    void OnEnable() override;
    void Update() override;

private:
    std::size_t _elementIndex = 0;
    float _timer = 0.0f;
};

}  // namespace UI::Components
