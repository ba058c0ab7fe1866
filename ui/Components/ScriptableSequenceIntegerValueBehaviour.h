#pragma once
// A sequence step that counts a number shown in a text up (or down) to its target.
#include "engine/Handle.h"
#include "ui/Components/ScriptableSequenceElementBehaviour.h"

namespace Engine {
class Text;
}

namespace UI::Components {

class ScriptableSequenceIntegerValueBehaviour : public ScriptableSequenceElementBehaviour {
public:
    Engine::Handle<Engine::Text> UITextElement;
    float Duration = 0.0f;
    void SetValues(int currentValue, int targetValue) {
        _currentValue = currentValue;
        _targetValue = targetValue;
    }
    int CurrentValue() const { return _currentValue; }
    void Run() override;

    static void RegisterType();

private:
    int _currentValue = 0, _targetValue = 0;
};

}  // namespace UI::Components
