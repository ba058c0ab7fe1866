/*
 * Makes a character use a neighbouring piece: Execute starts the animation, turns the character
 * and triggers the piece in one call, and Update then only counts down a delay before Complete
 * returns the character to idle. The piece's effect therefore comes before the wait, not after it.
 */
#include "actors/actions/ActionCharacterUseTriggerable.h"

#include <string>

#include "actors/actions/InteractWith.h"
#include "actors/actions/ActionSupport.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "frame/Constants.h"
#include "frame/DebugLog.h"
#include "level/components/LevelBaseComponentBehaviour.h"
#include "actors/actions/TileText.h"

namespace Game::Level::Actors::Actions {

ActionCharacterUseTriggerable::ActionCharacterUseTriggerable(int x, int y, IActionable* characterObject,
                                                             Components::LevelBaseComponentBehaviour* interactObject)
    : _x(x),
      _y(y),
      _characterObject(characterObject),
      _interactObject(interactObject),
      _delayTime(Constants::ANIMATION_INTERACTIBLE_DELAY) {
    // A clear of the queue without force leaves this action at the head, so the delay still runs
    // out.
    _canBeCancelledWhenInProgress = false;
}

void ActionCharacterUseTriggerable::Execute() {
    DebugLog::Log("DEBUG - ACTION - ActionCharacterUseTriggerLever - Start " + TileText(_x, _y), false);
    isRunning = true;
    Components::LevelBaseComponentBehaviour* piece = _interactObject.Get();
    const bool button = UsesButtonAnimation(piece);
    _characterObject->PlayAnimation(button ? Constants::PLAYER_ANIMATION_USE_BUTTON : Constants::PLAYER_ANIMATION_USE);
    Engine::Transform* t = _characterObject->GetTransform();
    const Engine::Vector3 p = t->position();
    // Turns at once, with X deciding first: from (2,3) to a piece at (3,3) the yaw is 90.
    RotateActionableObject(t, static_cast<float>(_x) - p.x, static_cast<float>(_y) - p.z);
    InteractUse(piece);
}

void ActionCharacterUseTriggerable::Update() {
    // With a delay of 1 second and ticks of 0.25, the fourth tick completes.
    _delayTime -= Engine::Time::deltaTime;
    if (_delayTime <= 0.0f) Complete();
}

void ActionCharacterUseTriggerable::Complete() {
    // Played before the base completes, as that can start the next action with its own animation.
    _characterObject->PlayAnimation(Constants::PLAYER_ANIMATION_IDLE);
    DebugLog::Log("DEBUG - ACTION - ActionCharacterUseTriggerLever - Complete " + TileText(_x, _y), false);
    ActionBase::Complete();
}

}  // namespace Game::Level::Actors::Actions
