/*
 * Tweens an integer from the current to the target value and writes each formatted step to the
 * text. SetValues has to come before Run, as both values start at 0.
 */
#include "ui/Components/ScriptableSequenceIntegerValueBehaviour.h"

#include "engine/Numbers.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace UI::Components {

void ScriptableSequenceIntegerValueBehaviour::Run() {
    Engine::Handle<ScriptableSequenceIntegerValueBehaviour> self(this);
    Engine::Tweens::Int(_currentValue, _targetValue, Duration, [self](int value) {
        if (ScriptableSequenceIntegerValueBehaviour* me = self.Get()) {
            // Storing each step lets CurrentValue follow the count, and a second Run goes on from
            // the last value reached. The handle is checked on each step because the tween may
            // outlive the component.
            me->_currentValue = value;
            if (me->UITextElement) me->UITextElement->text = Engine::Numbers::Format(value);
        }
    });
}

void ScriptableSequenceIntegerValueBehaviour::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(ScriptableSequenceIntegerValueBehaviour, ScriptableSequenceElementBehaviour,
                                      "UI.Components.ScriptableSequenceIntegerValueBehaviour",
                                      field("UITextElement", &ScriptableSequenceIntegerValueBehaviour::UITextElement),
                                      field("Duration", &ScriptableSequenceIntegerValueBehaviour::Duration));
}

}  // namespace UI::Components
