/*
 * These steps follow one life cycle: Execute marks the action running and starts its effect,
 * Update counts a delay down by frame time, and Complete or Cancel ends it. The turn goes through
 * two phases, first waiting and then following a tween it has to kill on either ending. The
 * callback step needs no Update, since it finishes inside Execute.
 */
#include "actors/actions/CharacterSmallActions.h"

#include "actors/actions/ActionSupport.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "frame/DebugLog.h"

namespace Game::Level::Actors::Actions {

ActionCharacterTurnToCamera::ActionCharacterTurnToCamera(IActionable* actionableObject, float delayTime)
    : _actionableObject(actionableObject), _delayTime(delayTime) {}

void ActionCharacterTurnToCamera::Execute() {
    DebugLog::Log("DEBUG - ACTION - ActionTurnToCamera - Start", false);
    isRunning = true;
}

void ActionCharacterTurnToCamera::Update() {
    // The counter keeps falling after the wait is over and stays at or below zero, so later frames
    // pass the guard below. With a delay of 0.5 s and frames of 0.25 s, the second Update starts
    // the turn.
    _delayTime -= Engine::Time::deltaTime;
    if (_delayTime > 0.0f) return;
    if (!_turnStarted) {
        _turnStarted = true;
        _tweener = TurnTo(_actionableObject->GetTransform(), 180.0f, 0.25f);
        // The tween is first tested one frame after it was created, so the turn and the completion
        // do not share a tick.
        return;
    }
    if (!_tweener.IsPlaying()) Complete();
}

void ActionCharacterTurnToCamera::Complete() {
    DebugLog::Log("DEBUG - ACTION - ActionTurnToCamera - Complete", false);
    // Complete may be called while the turn is still playing; killing the tween keeps it from
    // rotating the character after the action has ended.
    if (_tweener) _tweener.Kill();
    ActionBase::Complete();
}

void ActionCharacterTurnToCamera::Cancel() {
    DebugLog::Log("DEBUG - ACTION - ActionTurnToCamera - Canceled", false);
    // The character stays at the yaw reached so far. Only the flag is set here; the base
    // completion is not run.
    if (_tweener) _tweener.Kill();
    isCancelled = true;
}

// Members initialise in the order they are declared, so the length is looked up while
// animationName still holds its text. Declaring _animationName before _delayTime would make the
// lookup read a moved-from string.
ActionCharacterPlayCustomAnimation::ActionCharacterPlayCustomAnimation(IActionable* actionableObject,
                                                                       std::string animationName)
    : _actionableObject(actionableObject),
      _delayTime(actionableObject->GetCustomAnimationTime(animationName)),
      _delayTimeOrigin(_delayTime),
      _animationName(std::move(animationName)) {}

void ActionCharacterPlayCustomAnimation::Execute() {
    DebugLog::Log("DEBUG - ACTION - ActionCharacterPlayCustomAnimation - Start", false);
    _actionableObject->PlayAnimation(_animationName);
    isRunning = true;
}

void ActionCharacterPlayCustomAnimation::Update() {
    _delayTime -= Engine::Time::deltaTime;
    if (_delayTime <= 0.0f) Complete();
}

void ActionCharacterPlayCustomAnimation::Complete() {
    DebugLog::Log("DEBUG - ACTION - ActionCharacterPlayCustomAnimation - Complete", false);
    ActionBase::Complete();
}

void ActionCharacterPlayCustomAnimation::Cancel() {
    DebugLog::Log("DEBUG - ACTION - ActionCharacterPlayCustomAnimation - Canceled", false);
    isCancelled = true;
}

ActionCharacterOnComplete::ActionCharacterOnComplete(std::function<void()> onCompleteCallback)
    : _onCompleteCallbackOwn(std::move(onCompleteCallback)) {}

void ActionCharacterOnComplete::Execute() {
    DebugLog::Log("DEBUG - ACTION - ActionCharacterOnComplete - Start", false);
    isRunning = true;
    // An empty std::function would throw when called, hence the test. The callback runs before
    // Complete, so the action still counts as running inside it.
    if (_onCompleteCallbackOwn) _onCompleteCallbackOwn();
    Complete();
}

}  // namespace Game::Level::Actors::Actions
