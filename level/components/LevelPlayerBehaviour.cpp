/*
 * Connects the player's piece to the hub, the camera and its record, and runs its animation
 * effects. Init registers the piece before reading its position, as registration may move it.
 * PlayAnimation starts the trail timer that Update counts down.
 */
#include "level/components/LevelPlayerBehaviour.h"

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/scene/ComponentRegistration.h"
#include "frame/Constants.h"
#include "frame/Utils/TilePos.h"
#include "frame/services/ServiceTable.h"
#include "level/components/ContentField.h"
#include "level/core/ILevelActors.h"
#include "level/core/ILevelComponentHub.h"

namespace Game::Level::Components {

void LevelPlayerBehaviour::Init() {
    Actors::ActorCharacter::Init();
    FocusCameraOnPlayer();
    if (auto* hub = ILevelComponentHub::Current()) {
        // Registration comes before the move report, so the hub already knows the player when it
        // handles the move.
        hub->RegisterPlayer(this);
        hub->OnActorMoved(this);
    }
    // After an arrival entrance placed the piece, the record ends on that entrance's tile.
    const Engine::Vector3 p = transform()->position();
    // Position (4.1, 0, 6.9) is stored as tile (4, 7).
    Content->TileX = Utils::RoundToInt(p.x);
    Content->TileY = Utils::RoundToInt(p.z);
    if (Engine::GameObject* smoke = Smoke.Get()) smoke->SetActive(false);
}

void LevelPlayerBehaviour::FocusCameraOnPlayer() {
    Service<ILevelActors>().FocusCamera(transform()->position(), 0.0f);
}

void LevelPlayerBehaviour::Update() {
    Actors::ActorCharacter::Update();  // the head action first
    Engine::GameObject* trail = Trail.Get();
    // The check comes before the subtraction, so the trail goes off one update after the time
    // drops below zero. From 0.5 with frames of 0.2 s, the third update reaches -0.1 and the
    // fourth hides it.
    if (_timeRemainingToTrail < 0.0f && trail != nullptr && trail->activeSelf()) {
        trail->SetActive(false);
        return;
    }
    _timeRemainingToTrail -= Engine::Time::deltaTime;
}

void LevelPlayerBehaviour::PlayAnimation(const std::string& animationName) {
    // Looked up on first use and again whenever the handle is empty.
    if (!_animator) _animator = GetComponentInChildren<Engine::Animator>(true);
    if (animationName == Constants::PLAYER_ANIMATION_DIG) {
        // Another dig during the countdown sets it back to 0.5 s, which keeps the trail visible.
        _timeRemainingToTrail = 0.5f;
        if (Engine::GameObject* trail = Trail.Get()) trail->SetActive(true);
    }
    if (Engine::Animator* animator = _animator.Get()) animator->Play(animationName);
    // Smoke, hidden by Init, appears with the first animation of any name.
    if (Engine::GameObject* smoke = Smoke.Get(); smoke != nullptr && !smoke->activeSelf()) smoke->SetActive(true);
}

void LevelPlayerBehaviour::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(LevelPlayerBehaviour, Actors::ActorBase, "Game.Level.Components.LevelPlayerBehaviour",
                                      field("Content", &LevelPlayerBehaviour::Content),
                                      field("Trail", &LevelPlayerBehaviour::Trail),
                                      field("Smoke", &LevelPlayerBehaviour::Smoke));
}

}  // namespace Game::Level::Components
