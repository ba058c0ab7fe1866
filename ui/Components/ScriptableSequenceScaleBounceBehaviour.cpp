/*
 * Sets an enlarged scale at once and tweens it back to 1 with a bounce, leaving the sequence free
 * to go on meanwhile.
 */
#include "ui/Components/ScriptableSequenceScaleBounceBehaviour.h"

#include "engine/Transform.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/tween/Tweens.h"

namespace UI::Components {

void ScriptableSequenceScaleBounceBehaviour::Run() {
    if (!Target) return;
    // The jump must come before the tween, which is given only its end scale: with Amount 1.2 the
    // target goes from 1.2 to 1. That end is fixed, so a target that had another scale also
    // finishes at 1.
    Target->SetLocalScale({Amount, Amount, Amount});
    Engine::Tweens::LocalScale(Target.Get(), Engine::Vector3{1, 1, 1}, Duration).SetEase(Engine::Ease::OutBounce);
}

void ScriptableSequenceScaleBounceBehaviour::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(ScriptableSequenceScaleBounceBehaviour, ScriptableSequenceElementBehaviour,
                                      "UI.Components.ScriptableSequenceScaleBounceBehaviour",
                                      field("Target", &ScriptableSequenceScaleBounceBehaviour::Target),
                                      field("Amount", &ScriptableSequenceScaleBounceBehaviour::Amount),
                                      field("Duration", &ScriptableSequenceScaleBounceBehaviour::Duration));
}

}  // namespace UI::Components
