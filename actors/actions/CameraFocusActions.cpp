/*
 * Execute hands the camera its target and returns at once. Update then only counts down a timer by
 * frame time and completes at zero, without asking the camera whether it has arrived.
 */
#include "actors/actions/CameraFocusActions.h"

#include "actors/camera/LevelCamera.h"
#include "engine/Time.h"
#include "frame/DebugLog.h"

namespace Game::Level::Actors::Actions {

void ActionCharacterCinematicFocus::Execute() {
    DebugLog::Log("DEBUG - ACTION - ActionCharacterCinematicFocus - Start", false);
    isRunning = true;
    LevelCamera::StartCinematics(_pos);
}

void ActionCharacterCinematicFocus::Update() {
    _delay -= Engine::Time::deltaTime;
    if (_delay <= 0.0f) Complete();
}

void ActionCharacterCameraFocusTo::Execute() {
    DebugLog::Log("DEBUG - ACTION - ActionCharacterCameraFocusTo - Start", false);
    isRunning = true;
    // The camera and the countdown get the same duration, so the action ends when the move should.
    // A time of zero completes on the first Update.
    _timeLeft = LevelCamera::GetFocusTime(_focusToPosition);
    LevelCamera::FocusOn(_focusToPosition, _timeLeft);
}

void ActionCharacterCameraFocusTo::Update() {
    _timeLeft -= Engine::Time::deltaTime;
    if (_timeLeft <= 0.0f) Complete();
}

}  // namespace Game::Level::Actors::Actions
