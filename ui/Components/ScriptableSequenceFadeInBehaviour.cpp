/*
 * Starts a fade to full alpha and returns at once, so the delay of the next step runs from the
 * start of the fade, not its end.
 */
#include "ui/Components/ScriptableSequenceFadeInBehaviour.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"

namespace UI::Components {

void ScriptableSequenceFadeInBehaviour::Run() {
    // Only the end alpha is given; Run does not hide the group first. Without a group the step
    // does nothing.
    if (CanvasGroup) Engine::Tweens::Fade(CanvasGroup.Get(), 1.0f, Duration);
}

void ScriptableSequenceFadeInBehaviour::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(ScriptableSequenceFadeInBehaviour, ScriptableSequenceElementBehaviour,
                                      "UI.Components.ScriptableSequenceFadeInBehaviour",
                                      field("CanvasGroup", &ScriptableSequenceFadeInBehaviour::CanvasGroup),
                                      field("Duration", &ScriptableSequenceFadeInBehaviour::Duration));
}

}  // namespace UI::Components
