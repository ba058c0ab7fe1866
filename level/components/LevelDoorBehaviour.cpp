/*
 * Changes a door's record on request and plays the matching clip after a delay. Interact is the
 * single path for a change: the three conditional entry points only decide whether to call it. It
 * leaves a pair of clip names and a countdown, which Update counts down and plays once. Init has
 * to run first, because it finds the Animation that the other methods use and poses the door from
 * its record.
 */
#include "level/components/LevelDoorBehaviour.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistration.h"
#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "frame/sounds/SoundManager.h"
#include "gamestate/commands/level/ContentCommands.h"
#include "level/components/ContentField.h"

namespace Game::Level::Components {

void LevelDoorBehaviour::Init() {
    LevelBaseComponentBehaviour::Init();
    _animation = GetComponentInChildren<Engine::Animation>(true);
    // Read only after the base Init, which may have put the saved record in place of the
    // designer's.
    if (Content->IsOpened) {
        // Loaded open: open at once, no sound, no actions.
        if (Engine::Animation* animation = _animation.Get()) {
            // At this speed even a clip of several seconds reaches its end within one frame, so
            // the player never sees the door move. Update sets the speed again before it plays the
            // clip.
            if (Engine::AnimationState* state = animation->State(Constants::TRIGGER_DOOR_ANIMATION_OPEN)) state->speed = 100000000.0f;
            animation->Play(Constants::TRIGGER_DOOR_ANIMATION_OPEN);
        }
    }
}

float LevelDoorBehaviour::GetInteractionAnimationTime() {
    Engine::Animation* animation = _animation.Get();
    const float open = animation ? animation->ClipLength(Constants::TRIGGER_DOOR_ANIMATION_OPEN) : 0.0f;
    // The open clip's length counts for closing too, and is 0 without an Animation. The delay
    // constant covers the wait that Interact sets before the clip starts.
    return open + Constants::SEQUENCE_ANIMATION_ADDITIONAL_TIME + Constants::ANIMATION_INTERACTIBLE_DELAY;
}

void LevelDoorBehaviour::Interact() {
    // The command does its work while being constructed, so IsOpened below already holds the new
    // state.
    Commands::Level::DoorInteractCommand command(*Content);
    (void)command;
    if (Content->IsOpened) {
        // A second change during the wait replaces the pair and restarts the delay, so only the
        // latest state is animated.
        AnimationToPlay = {Constants::TRIGGER_DOOR_ANIMATION_OPEN, Constants::TRIGGER_DOOR_ANIMATION_CLOSE};
        AnimationDelay = Constants::ANIMATION_INTERACTIBLE_DELAY;
        // Runs at once, before the clip starts, and only on opening.
        LevelActions::ExecuteLevelActionsSilently(OnOpenActions);
    } else {
        AnimationToPlay = {Constants::TRIGGER_DOOR_ANIMATION_CLOSE, Constants::TRIGGER_DOOR_ANIMATION_OPEN};
        AnimationDelay = Constants::ANIMATION_INTERACTIBLE_DELAY;
    }
}

void LevelDoorBehaviour::InteractionToggle() {
    if (IsValidToInteract()) Interact();
}

void LevelDoorBehaviour::InteractionEnable() {
    // An already open door is left alone, so repeated calls neither close it nor run OnOpenActions
    // again.
    if (IsValidToInteract() && !Content->IsOpened) Interact();
}

void LevelDoorBehaviour::InteractionDisable() {
    if (IsValidToInteract() && Content->IsOpened) Interact();
}

void LevelDoorBehaviour::ShakeDoor() {
    Engine::Animation* animation = _animation.Get();
    if (animation && animation->HasClip(Constants::TRIGGER_DOOR_ANIMATION_LOCK)) animation->Play(Constants::TRIGGER_DOOR_ANIMATION_LOCK);
}

void LevelDoorBehaviour::Update() {
    if (AnimationDelay <= 0.0f) return;
    AnimationDelay -= Engine::Time::deltaTime;
    // With a delay of 1.0 and frames of 0.4 s, the values are 0.6, 0.2 and -0.2, so the clip
    // starts on the third frame. The first check then returns until Interact sets a new delay.
    if (AnimationDelay > 0.0f) return;
    Engine::Animation* animation = _animation.Get();
    if (animation == nullptr || AnimationToPlay.size() < 2) return;
    const std::string& wanted = AnimationToPlay[0];
    const std::string& fallback = AnimationToPlay[1];
    if (!animation->clip.empty() && animation->clip == wanted) {
        if (Engine::AnimationState* state = animation->State(wanted)) state->speed = 1.0f;
        animation->Play();
    } else if (Engine::AnimationState* state = animation->State(wanted)) {
        state->speed = 1.0f;
        animation->Play(wanted);
    } else if (Engine::AnimationState* other = animation->State(fallback)) {
        // Only the other clip: it runs backwards.
        other->speed = -1.0f;
        animation->Play(fallback);
    } else {
        return;
    }
    // Reached only when one of the two clips was started, so a door without either stays silent.
    if (Sounds::SoundManager* sounds = AppContext::SoundManager.Get()) sounds->PlaySound(sounds->Sound_Door, false);
}

void LevelDoorBehaviour::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelDoorBehaviour, LevelBaseComponentBehaviour, "Game.Level.Components.LevelDoorBehaviour",
                                      field("Content", &LevelDoorBehaviour::Content),
                                      field("OnOpenActions", &LevelDoorBehaviour::OnOpenActions));
}

}  // namespace Game::Level::Components
