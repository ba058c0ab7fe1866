/*
 * Registers the delay shared by the sequence steps; the concrete steps name this class as their
 * base when they register their own fields.
 */
#include "ui/Components/ScriptableSequenceElementBehaviour.h"

#include "engine/scene/ComponentRegistration.h"

namespace UI::Components {

void ScriptableSequenceElementBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(ScriptableSequenceElementBehaviour, "UI.Components.ScriptableSequenceElementBehaviour",
                              field("DelayInSeconds", &ScriptableSequenceElementBehaviour::DelayInSeconds));
}

}  // namespace UI::Components
