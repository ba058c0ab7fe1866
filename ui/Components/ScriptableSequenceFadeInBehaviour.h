#pragma once
// A sequence step that fades a canvas group in.
#include "engine/Handle.h"
#include "ui/Components/ScriptableSequenceElementBehaviour.h"

namespace Engine {
class CanvasGroup;
}

namespace UI::Components {

class ScriptableSequenceFadeInBehaviour : public ScriptableSequenceElementBehaviour {
public:
    Engine::Handle<Engine::CanvasGroup> CanvasGroup;
    float Duration = 0.5f;
    void Run() override;

    static void RegisterType();
};

}  // namespace UI::Components
