#include "level/components/LevelDoorBehaviour.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "frame/Utils/TilePos.h"
#include "frame/sounds/SoundManager.h"
#include "gamestate/commands/level/ContentCommands.h"
#include "gamestate/commands/level/PlayerPickupItemCommand.h"
#include "gamestate/models/levels/LevelModel.h"

namespace Game::Level::Components {

namespace {

// Each non-empty entry in order; empty ones are skipped silently.
void RunActions(const LevelActions::LevelActionList& actions) {
    const LevelActions::LevelActionList snapshot = actions;
    for (const auto& action : snapshot)
        if (LevelActions::LevelActionBase* a = action.Get()) a->Execute();
}

}  // namespace

// ---- door

void LevelDoorBehaviour::Init() {
    LevelBaseComponentBehaviour::Init();
    _animation = GetComponentInChildren<Engine::Animation>(true);
    if (Content->IsOpened) {
        // Loaded open: open at once, no sound, no actions.
        if (Engine::Animation* animation = _animation.Get()) {
            if (Engine::AnimationState* state = animation->State(Constants::TRIGGER_DOOR_ANIMATION_OPEN)) state->speed = 100000000.0f;
            animation->Play(Constants::TRIGGER_DOOR_ANIMATION_OPEN);
        }
    }
}

float LevelDoorBehaviour::GetInteractionAnimationTime() {
    Engine::Animation* animation = _animation.Get();
    const float open = animation ? animation->ClipLength(Constants::TRIGGER_DOOR_ANIMATION_OPEN) : 0.0f;
    return open + Constants::SEQUENCE_ANIMATION_ADDITIONAL_TIME + Constants::ANIMATION_INTERACTIBLE_DELAY;
}

void LevelDoorBehaviour::Interact() {
    Commands::Level::DoorInteractCommand command(*Content);
    (void)command;
    if (Content->IsOpened) {
        AnimationToPlay = {Constants::TRIGGER_DOOR_ANIMATION_OPEN, Constants::TRIGGER_DOOR_ANIMATION_CLOSE};
        AnimationDelay = Constants::ANIMATION_INTERACTIBLE_DELAY;
        RunActions(OnOpenActions);
    } else {
        AnimationToPlay = {Constants::TRIGGER_DOOR_ANIMATION_CLOSE, Constants::TRIGGER_DOOR_ANIMATION_OPEN};
        AnimationDelay = Constants::ANIMATION_INTERACTIBLE_DELAY;
    }
}

void LevelDoorBehaviour::InteractionToggle() {
    if (IsValidToInteract()) Interact();
}

void LevelDoorBehaviour::InteractionEnable() {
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
    if (Sounds::SoundManager* sounds = AppContext::SoundManager.Get()) sounds->PlaySound(sounds->Sound_Door, false);
}

// ---- pickup

void LevelPickupBehaviour::Init() {
    LevelBaseComponentBehaviour::Init();
    if (Content->IsPickedup) Refresh();
}

void LevelPickupBehaviour::Refresh() { gameObject()->SetActive(!Content->IsPickedup); }

void LevelPickupBehaviour::InteractUse() {
    if (Content->IsPickedup) return;
    Model::Levels::LevelModel* model = CurrentLevelModel();
    const Engine::Vector3 p = transform()->position();
    const int tileId = Utils::TilePos::GetTileIdFromPosition(p.x, p.y, p.z, model ? model->GetLevelWidth() : 0);
    Commands::Level::PlayerPickupItemCommand command(tileId, *Content);
    (void)command;
    Refresh();
    RunActions(OnPickupActions);
}

}  // namespace Game::Level::Components
