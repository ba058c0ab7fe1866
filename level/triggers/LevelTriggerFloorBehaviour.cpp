/*
 * Switches a one-tile floor as admitted actors step on and leave. Init subscribes to actor moves;
 * each move must pass the validity and admission tests and is then weighed against the floor's
 * state and the list of actors that turned it on. A real change runs the special actions, then the
 * activate command, then the animation. The actions and the command can destroy the floor, so a
 * handle is checked after each.
 */
#include "level/triggers/LevelTriggerFloorBehaviour.h"

#include <algorithm>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Templates.h"
#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "frame/DebugLog.h"
#include "frame/Utils/TilePos.h"
#include "gamestate/commands/level/TriggerCommands.h"
#include "level/components/ContentField.h"
#include "level/core/LevelManager.h"
#include "level/levelactions/LevelActionTriggerFloorPlatform.h"
#include "actors/ActorCharacter.h"

namespace Game::Level::Components {

void LevelTriggerFloorBehaviour::Init() {
    LevelBaseComponentBehaviour::Init();
    if (auto* hub = AppContext::LevelManager.Get()) {
        Engine::Handle<LevelTriggerFloorBehaviour> self(this);
        _actorMovedToken = hub->RegisterOnActorMoved([self](Actors::ActorBase* actor) {
            if (auto* floor = self.Get()) floor->OnActorMoved(actor);
        });
    }
    _animator = Engine::Handle<Engine::Animator>(GetComponentInChildren<Engine::Animator>(true));
    // A floor recorded as used and on plays its turn-on clip again; in every other case the
    // animator is left as it starts.
    if (Content && Content->IsUsedAtLeastOnce && Content->IsActivated)
        if (auto* animator = _animator.Get()) animator->Play(Constants::TRIGGER_FLOOR_ANIMATION_TURN_ON);
}

// A one-way floor that has been used, or a locked one, fails here. OnActorMoved then returns at
// once, so such a floor neither switches nor shows the incorrect effect.
bool LevelTriggerFloorBehaviour::IsValidToInteract() const {
    if (!Content) return false;
    if (Content->IsOneWay && Content->IsUsedAtLeastOnce) return false;
    return !Content->IsLocked;
}

// Platform entries combine as alternatives: the actor has to suit just one of them. With an empty
// list the loop never runs and nobody is admitted.
bool LevelTriggerFloorBehaviour::IsAdmitted(Actors::ActorBase* actor) const {
    for (const auto& special : LevelActionsSpecial) {
        auto* action = special.Get();
        auto* platform = dynamic_cast<LevelActions::LevelActionTriggerFloorPlatform*>(action);
        if (platform == nullptr) return true;  // an empty entry or another kind admits everyone
        if (platform->Admits(actor)) return true;
    }
    return false;
}

void LevelTriggerFloorBehaviour::OnActorMoved(Actors::ActorBase* actor) {
    if (!IsValidToInteract() || actor == nullptr || CurrentLevelModel() == nullptr) return;
    const bool admitted = IsAdmitted(actor);
    const Engine::Vector3 a = actor->transform()->position(), p = transform()->position();
    // Only the rounded x and z are compared, so height plays no part: an actor at x 2.3 is on a
    // floor at x 2 if z agrees as well.
    const bool onFloor = Utils::RoundToInt(a.x) == Utils::RoundToInt(p.x) && Utils::RoundToInt(a.z) == Utils::RoundToInt(p.z);
    if (!admitted) {
        // Walking characters (the player, NPCs) never show the incorrect effect.
        const bool isCharacter = dynamic_cast<Actors::ActorCharacter*>(actor) != nullptr;
        if (onFloor && !isCharacter) SpawnParticleIncorrect();
        return;
    }
    // Nothing to switch when the state already matches. A second actor stepping onto a floor that
    // is on is therefore not listed, and its leaving does not turn the floor off.
    if (onFloor == Content->IsActivated) return;
    std::erase_if(_activatedByActors, [](const auto& h) { return !h; });
    auto listed = std::find_if(_activatedByActors.begin(), _activatedByActors.end(),
                               [actor](const auto& h) { return h.Get() == actor; });
    if (onFloor) {
        if (listed != _activatedByActors.end()) return;
        _activatedByActors.emplace_back(actor);
    } else {
        // Moves elsewhere in the level arrive here too. Without this test any admitted actor
        // moving off the tile would switch the floor off.
        if (listed == _activatedByActors.end()) return;
        _activatedByActors.erase(listed);
    }

    Engine::Handle<LevelTriggerFloorBehaviour> self(this);
    Engine::Handle<Actors::ActorBase> actorHandle(actor);
    // The loop runs over a copy, since an action may change the list or destroy the floor that
    // owns it.
    const auto specials = LevelActionsSpecial;
    for (const auto& special : specials) {
        auto* action = special.Get();
        if (action == nullptr) {
            DebugLog::Log("You have empty Action in " + ToString(), true);
            continue;
        }
        // The actor is passed through its handle, so it is null if an earlier action destroyed it.
        action->Init(actorHandle.Get(), this);
        action->Execute(onFloor);
        if (!self) return;
    }
    // The command is a temporary whose construction does the work. It comes before the animation
    // because the clip is chosen from the state it leaves in Content.
    Commands::Level::LevelTriggerFloorActivateCommand{*Content, onFloor, this};
    if (!self) return;
    if (auto* animator = _animator.Get())
        animator->Play(Content->IsActivated ? Constants::TRIGGER_FLOOR_ANIMATION_TURN_ON
                                            : Constants::TRIGGER_FLOOR_ANIMATION_TURN_OFF);
}

void LevelTriggerFloorBehaviour::SpawnParticleCorrect() {
    // With no prefab set nothing is shown. The effect gets no parent, so it does not follow the
    // floor if that moves.
    if (ParticleCorrectPrefab) Engine::Instantiate(ParticleCorrectPrefab, nullptr, transform()->position());
}

void LevelTriggerFloorBehaviour::SpawnParticleIncorrect() {
    if (ParticleIncorrectPrefab) Engine::Instantiate(ParticleIncorrectPrefab, nullptr, transform()->position());
}

std::size_t LevelTriggerFloorBehaviour::ActivatedByActorCount() const {
    // Handles of destroyed actors can stay listed until a later move prunes them, so only live
    // ones are counted.
    return static_cast<std::size_t>(
        std::count_if(_activatedByActors.begin(), _activatedByActors.end(), [](const auto& h) { return static_cast<bool>(h); }));
}

void LevelTriggerFloorBehaviour::OnDestroy() {
    if (auto* hub = AppContext::LevelManager.Get()) hub->UnregisterOnActorMoved(_actorMovedToken);
    LevelBaseComponentBehaviour::OnDestroy();
}

void LevelTriggerFloorBehaviour::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelTriggerFloorBehaviour, LevelBaseComponentBehaviour,
                                      "Game.Level.Components.LevelTriggerFloorBehaviour",
                                      field("LevelActionsSpecial", &LevelTriggerFloorBehaviour::LevelActionsSpecial),
                                      field("Content", &LevelTriggerFloorBehaviour::Content),
                                      field("ParticleCorrectPrefab", &LevelTriggerFloorBehaviour::ParticleCorrectPrefab),
                                      field("ParticleIncorrectPrefab", &LevelTriggerFloorBehaviour::ParticleIncorrectPrefab));
}

}  // namespace Game::Level::Components
