/*
 * Ties the names used in scene data to the animation and sound types and their members. Enums map
 * text to enumerators, records describe the plain data held inside components, and the components
 * themselves come at the end. Within the one function, a type registered here comes ahead of the
 * registered types whose fields hold it: events and curves before clips, conditions before
 * transitions, transitions before animator states. The strings are the stored format, so renaming
 * a C++ member leaves data readable only while its string stays the same.
 */
#include "engine/animation/AnimationComponentTypes.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonGraphic.h"
#include "engine/audio/AudioFields.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Graphic.h"

namespace Engine {

void RegisterAnimationAndAudioComponentTypes() {
    RegisterEnum<AnimatorParameterType>(
        {{"Int", AnimatorParameterType::Int}, {"Bool", AnimatorParameterType::Bool}, {"Trigger", AnimatorParameterType::Trigger}});
    // The spellings are uneven, "Equals" beside "NotEqual", and data has to use them exactly as
    // listed.
    RegisterEnum<AnimatorConditionMode>({{"If", AnimatorConditionMode::If},
                                         {"IfNot", AnimatorConditionMode::IfNot},
                                         {"Equals", AnimatorConditionMode::Equals},
                                         {"NotEqual", AnimatorConditionMode::NotEqual},
                                         {"Greater", AnimatorConditionMode::Greater},
                                         {"Less", AnimatorConditionMode::Less}});
    // The function text is the key under which AnimationEvents::Send looks up receivers, and
    // intParameter is the argument they get. The time is in seconds into the clip: one at 0.5
    // fires when playback moves from 0.4 to 0.6. Events fire in list order going forwards and in
    // reverse order going backwards, so the list should be sorted by time.
    RegisterRecord<AnimationEvent>("Engine.AnimationEvent", field("time", &AnimationEvent::time),
                                   field("function", &AnimationEvent::function),
                                   field("intParameter", &AnimationEvent::intParameter));
    // These texts name single channels, so moving an object along two axes takes two curves. The
    // order of this table is free, but the order of the enum is not: SampleCurves finds the kind
    // of property by range and the axis by subtraction. A new property needs an entry here and a
    // branch there.
    RegisterEnum<AnimatedProperty>({{"localPosition.x", AnimatedProperty::LocalPositionX},
                                    {"localPosition.y", AnimatedProperty::LocalPositionY},
                                    {"localPosition.z", AnimatedProperty::LocalPositionZ},
                                    {"localEulerAngles.x", AnimatedProperty::LocalEulerX},
                                    {"localEulerAngles.y", AnimatedProperty::LocalEulerY},
                                    {"localEulerAngles.z", AnimatedProperty::LocalEulerZ},
                                    {"localScale.x", AnimatedProperty::LocalScaleX},
                                    {"localScale.y", AnimatedProperty::LocalScaleY},
                                    {"localScale.z", AnimatedProperty::LocalScaleZ},
                                    {"color.r", AnimatedProperty::ColorR},
                                    {"color.g", AnimatedProperty::ColorG},
                                    {"color.b", AnimatedProperty::ColorB},
                                    {"color.a", AnimatedProperty::ColorA},
                                    {"anchoredPosition.x", AnimatedProperty::AnchoredPositionX},
                                    {"anchoredPosition.y", AnimatedProperty::AnchoredPositionY},
                                    {"sizeDelta.x", AnimatedProperty::SizeDeltaX},
                                    {"sizeDelta.y", AnimatedProperty::SizeDeltaY},
                                    {"active", AnimatedProperty::Active}});
    // The stored name is shorter than the C++ type's: the record is a binding, which joins a
    // curve's keys to an object and a property. An empty path means the animated object itself.
    RegisterRecord<AnimationCurveBinding>("Engine.AnimationCurve", field("path", &AnimationCurveBinding::path),
                                          field("property", &AnimationCurveBinding::property),
                                          field("keys", &AnimationCurveBinding::keys));
    // The name is what Animation searches by, and the first of two equal names wins. Playback ends
    // or wraps at length, not at the last key of a curve.
    RegisterRecord<AnimationClip>("Engine.AnimationClip", field("name", &AnimationClip::name),
                                  field("length", &AnimationClip::length), field("loop", &AnimationClip::loop),
                                  field("events", &AnimationClip::events), field("curves", &AnimationClip::curves));
    RegisterRecord<AnimatorParameter>("Engine.AnimatorParameter", field("name", &AnimatorParameter::name),
                                      field("type", &AnimatorParameter::type),
                                      field("defaultValue", &AnimatorParameter::defaultValue));
    RegisterRecord<AnimatorCondition>("Engine.AnimatorCondition", field("parameter", &AnimatorCondition::parameter),
                                      field("mode", &AnimatorCondition::mode),
                                      field("threshold", &AnimatorCondition::threshold));
    // A transition stores no source: it belongs to the state whose transitions list holds it.
    RegisterRecord<AnimatorTransition>("Engine.AnimatorTransition", field("to", &AnimatorTransition::to),
                                       field("hasExitTime", &AnimatorTransition::hasExitTime),
                                       field("conditions", &AnimatorTransition::conditions));
    // An animator state carries its own length, loop flag, events and curves instead of pointing
    // to an AnimationClip.
    RegisterRecord<AnimatorStateData>("Engine.AnimatorState", field("name", &AnimatorStateData::name),
                                      field("length", &AnimatorStateData::length),
                                      field("speed", &AnimatorStateData::speed), field("loop", &AnimatorStateData::loop),
                                      field("events", &AnimatorStateData::events),
                                      field("transitions", &AnimatorStateData::transitions),
                                      field("curves", &AnimatorStateData::curves));

    // Only the clips and the default name are registered. Speed and time sit in AnimationState, so
    // a player's states begin at speed 1 and time 0 until code changes them.
    RegisterComponent<Animation>("Engine.Animation", std::nullopt, field("clips", &Animation::clips),
                                 field("clip", &Animation::clip));
    // This speed belongs to the whole component and is separate from the speed in each of its
    // states.
    RegisterComponent<Animator>("Engine.Animator", std::nullopt, field("states", &Animator::states),
                                field("parameters", &Animator::parameters), field("defaultState", &Animator::defaultState),
                                field("speed", &Animator::speed));
    RegisterComponent<AudioSource>("Engine.AudioSource", std::nullopt, field("clip", &AudioSource::clip),
                                   field("loop", &AudioSource::loop), field("volume", &AudioSource::volume),
                                   field("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup),
                                   field("playOnAwake", &AudioSource::playOnAwake));
    // Only the fields SkeletonGraphic adds are listed; Graphic is given as the base type.
    RegisterDerivedComponent<SkeletonGraphic, Graphic>(
        "Engine.SkeletonGraphic", field("skeletonData", &SkeletonGraphic::skeletonData),
        field("startingAnimation", &SkeletonGraphic::startingAnimation),
        field("startingLoop", &SkeletonGraphic::startingLoop), field("freeze", &SkeletonGraphic::freeze),
        field("timeScale", &SkeletonGraphic::timeScale));
}

}  // namespace Engine
