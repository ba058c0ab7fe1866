/*
 * Hands the view from the level camera to a cinematic one and glides it back. Animation events
 * call LockCamera and UnlockCamera by name: the first switches the cinematic camera on and locks
 * the level camera, the second records where the glide starts. Update then moves the camera frame
 * by frame, and FinishGlide gives the view back. The level camera stays locked through the whole
 * glide.
 */
#include "level/animationevents/AnimationEventCameraBehaviour.h"

#include <algorithm>

#include "actors/camera/LevelCamera.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/animation/AnimationData.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistration.h"
#include "frame/AppContext.h"
#include "level/components/LevelPlayerBehaviour.h"
#include "level/core/LevelManager.h"

namespace Game::Level::AnimationEvents {
namespace {

void SetCinematicCameraActive(Engine::Component& self, bool active) {
    // Switches the camera's whole object, not just the camera component.
    if (auto* camera = self.GetComponent<Engine::Camera>()) camera->gameObject()->SetActive(active);
}

}  // namespace

void AnimationEventCameraBehaviour::LockCamera() {
    if (auto* animator = GetComponent<Engine::Animator>()) animator->SetEnabled(true);
    SetCinematicCameraActive(*this, true);
    LevelCamera::SetCameraLock(true);
    // Cancels a glide still under way, which would otherwise keep moving the camera and release
    // the new lock on arrival.
    _isAnimatingToGameCamera = false;
}

void AnimationEventCameraBehaviour::UnlockCamera() {
    Engine::Transform* game = LevelCamera::GetCameraTransform();
    // With no level camera there is no target, so the animator and the lock are left as they were.
    if (game == nullptr) return;
    // Stopped so that the animation does not compete with Update for the transform.
    if (auto* animator = GetComponent<Engine::Animator>()) animator->SetEnabled(false);
    _isAnimatingToGameCamera = true;
    _startTime = static_cast<float>(Engine::Time::time);
    _startPosition = transform()->position();
    _startRotation = transform()->eulerAngles();
    _journeyLength = Engine::Vector3::Distance(_startPosition, game->position());
}

void AnimationEventCameraBehaviour::Update() {
    if (!_isAnimatingToGameCamera) return;
    Engine::Transform* game = LevelCamera::GetCameraTransform();
    if (game == nullptr) {
        // The target vanished during the glide; finishing here keeps the lock from staying on.
        FinishGlide();
        return;
    }
    // A distance of 10 at speed 5 takes two seconds, so after one second t is 0.5. The length is
    // fixed in UnlockCamera while the target is read each frame, so a moving level camera bends
    // the path but leaves the duration alone. A zero length finishes at once.
    const float t = _journeyLength > 0.0f
                        ? (static_cast<float>(Engine::Time::time) - _startTime) * _speed / _journeyLength
                        : 1.0f;
    const float k = std::clamp(t, 0.0f, 1.0f);
    transform()->SetPosition(Engine::Vector3::Lerp(_startPosition, game->position(), k));
    const Engine::Vector3 to = game->eulerAngles();
    transform()->SetEulerAngles({Engine::Mathf::Lerp(_startRotation.x, to.x, k), Engine::Mathf::Lerp(_startRotation.y, to.y, k),
                                 Engine::Mathf::Lerp(_startRotation.z, to.z, k)});
    // Checked after the move, so the cinematic camera has reached the target before it is switched
    // off.
    if (t >= 1.0f) FinishGlide();
}

void AnimationEventCameraBehaviour::FinishGlide() {
    SetCinematicCameraActive(*this, false);
    LevelCamera::SetCameraLock(false);
    _isAnimatingToGameCamera = false;
}

void AnimationEventCameraBehaviour::ResetGameCameraToPlayerCamera() {
    auto* hub = AppContext::LevelManager.Get();
    if (hub == nullptr) return;
    // Refocuses the level camera, not this one: a player at z 10 gives a focus at z 14.
    if (Components::LevelPlayerBehaviour* player = hub->GetPlayer())
        LevelCamera::FocusOn(player->transform()->position() + Engine::Vector3{0.0f, 0.0f, 4.0f}, 0.0f);
}

void AnimationEventCameraBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(AnimationEventCameraBehaviour, "Game.Level.AnimationEvents.AnimationEventCameraBehaviour");
    ENGINE_REGISTER_ANIMATION_EVENT(AnimationEventCameraBehaviour, "LockCamera", &AnimationEventCameraBehaviour::LockCamera);
    ENGINE_REGISTER_ANIMATION_EVENT(AnimationEventCameraBehaviour, "UnlockCamera", &AnimationEventCameraBehaviour::UnlockCamera);
    ENGINE_REGISTER_ANIMATION_EVENT(AnimationEventCameraBehaviour, "ResetGameCameraToPlayerCamera",
                                    &AnimationEventCameraBehaviour::ResetGameCameraToPlayerCamera);
}

}  // namespace Game::Level::AnimationEvents
