#pragma once
// A sequence step that blows a transform up and lets it bounce back to its size.
#include "engine/Handle.h"
#include "ui/Components/ScriptableSequenceElementBehaviour.h"

namespace Engine {
class Transform;
}

namespace UI::Components {

class ScriptableSequenceScaleBounceBehaviour : public ScriptableSequenceElementBehaviour {
public:
    Engine::Handle<Engine::Transform> Target;
    float Amount = 1.2f;
    float Duration = 0.5f;
    void Run() override;

    static void RegisterType();
};

}  // namespace UI::Components
