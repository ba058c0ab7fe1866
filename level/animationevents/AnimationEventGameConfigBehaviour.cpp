/*
 * Lets an animation turn the game's speed flag on and off through two named events.
 */
#include "level/animationevents/AnimationEventGameConfigBehaviour.h"

#include "engine/animation/AnimationData.h"
#include "engine/scene/ComponentRegistration.h"
#include "frame/Constants.h"

namespace Game::Level::AnimationEvents {

// The flag is global, not a member, so it stays set after this component is gone; an animation
// that turns it on needs the matching off event.
void AnimationEventGameConfigBehaviour::SpeedGameTurnOn() { Constants::CONFIG_SPEED_GAME = true; }

void AnimationEventGameConfigBehaviour::SpeedGameTurnOff() { Constants::CONFIG_SPEED_GAME = false; }

void AnimationEventGameConfigBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(AnimationEventGameConfigBehaviour, "AnimationEventGameConfigBehaviour");
    ENGINE_REGISTER_ANIMATION_EVENT(AnimationEventGameConfigBehaviour, "SpeedGameTurnOn", &AnimationEventGameConfigBehaviour::SpeedGameTurnOn);
    ENGINE_REGISTER_ANIMATION_EVENT(AnimationEventGameConfigBehaviour, "SpeedGameTurnOff", &AnimationEventGameConfigBehaviour::SpeedGameTurnOff);
}

}  // namespace Game::Level::AnimationEvents
