/*
 * Runs a lever that is used by interaction. InteractUse applies the enable command, then the
 * common actions, then the actions for the state just reached, and finally plays the clip. Init
 * restores the pose from the record or adds the highlight, and both methods end by refreshing the
 * shader state. The command and the actions can destroy the lever, so a handle is checked after
 * each.
 */
#include "level/triggers/LevelTriggerLeverBehaviour.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Templates.h"
#include "frame/Constants.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "frame/Utils/TilePos.h"
#include "level/LevelTiles.h"
#include "gamestate/commands/level/TriggerCommands.h"
#include "level/components/ContentField.h"

namespace Game::Level::Components {

void LevelTriggerLeverBehaviour::Init() {
    LevelBaseComponentBehaviour::Init();
    _animation = Engine::Handle<Engine::Animation>(GetComponentInChildren<Engine::Animation>(true));
    if (Content && Content->IsUsedAtLeastOnce) {
        // Opened wins over activated. A used lever that is neither yields an empty name, so no
        // clip is played.
        const std::string clip = Content->IsOpened      ? Constants::TRIGGER_LEVER_ANIMATION_OPEN
                                 : Content->IsActivated ? Constants::TRIGGER_LEVER_ANIMATION_PULLUP
                                                        : std::string();
        // A huge speed shows the clip's end pose at once.
        if (!clip.empty()) PlayClip(clip, 100000000.0f);
    } else if (HighlightPrefab) {
        // Only a lever with no recorded use gets a highlight; InteractUse hides it on the first
        // use.
        Highlight = Engine::Handle<Engine::GameObject>(
            Engine::Instantiate(HighlightPrefab, transform(), transform()->position()));
    }
    RefreshActiveState();
}

// IsLocked is not tested here, so a locked lever can still be used although RefreshActiveState
// shows it as inactive. Only a missing record or a spent one-way lever refuses.
bool LevelTriggerLeverBehaviour::IsValidToInteract() const {
    return Content && !(Content->IsOneWay && Content->IsUsedAtLeastOnce);
}

void LevelTriggerLeverBehaviour::RefreshActiveState() {
    const bool active = Content && !((Content->IsOneWay && Content->IsUsedAtLeastOnce) || Content->IsLocked);
    Utils::SceneObjectHelper::TurnOnShaderActiveState(gameObject(), active);
}

void LevelTriggerLeverBehaviour::InteractUse() {
    if (!IsValidToInteract()) return;
    if (auto* highlight = Highlight.Get()) highlight->SetActive(false);
    Engine::Handle<LevelTriggerLeverBehaviour> self(this);
    const Engine::Vector3 p = transform()->position();
    // Must run before the rest, because the action list and the clip below are chosen from the
    // state found in Content afterwards.
    Commands::Level::LevelTriggerLeverEnableCommand{TileIdOf(p), *Content, this};
    if (!self) return;
    const std::string emptyLog = "You have empty Action in " + ToString();
    LevelActions::ExecuteLevelActions(LevelActions, emptyLog);
    if (!self) return;
    LevelActions::ExecuteLevelActions(Content->IsActivated ? LevelActionsOnActivated : LevelActionsOnDeactivated,
                                      emptyLog);
    if (!self) return;
    // An opened lever plays neither pull clip, in keeping with Init, where opened comes before
    // activated.
    if (!Content->IsOpened)
        PlayClip(Content->IsActivated ? Constants::TRIGGER_LEVER_ANIMATION_PULLUP
                                      : Constants::TRIGGER_LEVER_ANIMATION_PULLDOWN,
                 1.0f);
    RefreshActiveState();
}

float LevelTriggerLeverBehaviour::GetInteractionAnimationTime() {
    const auto* animation = _animation.Get();
    // The pull-up clip is measured even when the next use pulls down. With no animation found,
    // only the additional time is returned.
    const float clip = animation ? animation->ClipLength(Constants::TRIGGER_LEVER_ANIMATION_PULLUP) : 0.0f;
    return clip + Constants::SEQUENCE_ANIMATION_ADDITIONAL_TIME;
}

void LevelTriggerLeverBehaviour::PlayAnimation(const std::string& name) { PlayClip(name, 1.0f); }

void LevelTriggerLeverBehaviour::PlayClip(const std::string& name, float speed) {
    auto* animation = _animation.Get();
    // A missing animation or an unknown clip name is passed over silently, so callers need not
    // check first.
    if (animation == nullptr || !animation->HasClip(name)) return;
    // The speed stays on the clip's state, so it is set before each play; otherwise the huge value
    // from Init would still apply when the same clip is next played.
    if (auto* state = animation->State(name)) state->speed = speed;
    animation->Play(name);
}

void LevelTriggerLeverBehaviour::RegisterType() {
    ENGINE_REGISTER_ENUM(PlayerTriggerAnimationType, {"DEFAULT", PlayerTriggerAnimationType::DEFAULT},
                         {"BUTTON", PlayerTriggerAnimationType::BUTTON});
    // The animation handle is not registered, as Init looks it up among the children.
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelTriggerLeverBehaviour, LevelBaseComponentBehaviour,
                                      "Game.Level.Components.LevelTriggerLeverBehaviour",
                                      field("LevelActions", &LevelTriggerLeverBehaviour::LevelActions),
                                      field("LevelActionsOnActivated", &LevelTriggerLeverBehaviour::LevelActionsOnActivated),
                                      field("LevelActionsOnDeactivated", &LevelTriggerLeverBehaviour::LevelActionsOnDeactivated),
                                      field("Content", &LevelTriggerLeverBehaviour::Content),
                                      field("HighlightPrefab", &LevelTriggerLeverBehaviour::HighlightPrefab),
                                      field("PlayerAnimationType", &LevelTriggerLeverBehaviour::PlayerAnimationType),
                                      field("Highlight", &LevelTriggerLeverBehaviour::Highlight));
}

}  // namespace Game::Level::Components
