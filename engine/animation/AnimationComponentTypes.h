#pragma once
// Registration of the animation and sound component types, so scene files can name them:
// "Engine.Animation" (fields "clips", "clip"), "Engine.Animator" ("states", "parameters",
// "defaultState", "speed"), "Engine.AudioSource" ("clip", "loop", "volume",
// "outputAudioMixerGroup", "playOnAwake") and "Engine.SkeletonGraphic" (a Graphic:
// "skeletonData", "startingAnimation", "startingLoop", "freeze", "timeScale"), with the
// records "Engine.AnimationClip", "Engine.AnimationEvent", "Engine.AnimationCurve" (on clips
// and states: "path", "property" such as "localPosition.y", "color.a", "anchoredPosition.y" or
// "active", and "keys"), "Engine.AnimatorState", "Engine.AnimatorParameter",
// "Engine.AnimatorTransition" and "Engine.AnimatorCondition".
// Part of RegisterEngineComponentTypes(); calling it again does nothing.
namespace Engine {

void RegisterAnimationAndAudioComponentTypes();

}  // namespace Engine
