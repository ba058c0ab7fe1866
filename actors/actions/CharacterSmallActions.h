#pragma once
// The small character actions that fill a queue around walks: turn to the camera, play a
// named animation for its length, and run a callback at its turn.
#include <functional>
#include <string>

#include "actors/actions/ActionBase.h"
#include "actors/actions/IActionable.h"
#include "engine/tween/Tween.h"

namespace Game::Level::Actors::Actions {

// Waits `delayTime` seconds, then turns the character to face the camera (yaw 180) over
// 0.25 s, and completes on the first tick after the turn.
class ActionCharacterTurnToCamera : public ActionBaseCharacter {
public:
    ActionCharacterTurnToCamera(IActionable* actionableObject, float delayTime);
    void Execute() override;
    void Update() override;
    void Complete() override;
    void Cancel() override;

private:
    IActionable* _actionableObject;
    float _delayTime;
    Engine::Tween _tweener;
    bool _turnStarted = false;
};

// Plays the animation and lasts its length (read once, at construction).
class ActionCharacterPlayCustomAnimation : public ActionBaseCharacter {
public:
    ActionCharacterPlayCustomAnimation(IActionable* actionableObject, std::string animationName);
    void Execute() override;
    void Update() override;
    void Complete() override;
    void Cancel() override;

private:
    IActionable* _actionableObject;
    float _delayTime;
    [[maybe_unused]] float _delayTimeOrigin;  // the length read at construction; _delayTime counts down
    std::string _animationName;
};

// Runs its callback when its turn comes, then completes at once.
class ActionCharacterOnComplete : public ActionBaseCharacter {
public:
    explicit ActionCharacterOnComplete(std::function<void()> onCompleteCallback);
    void Execute() override;

private:
    std::function<void()> _onCompleteCallbackOwn;
};

}  // namespace Game::Level::Actors::Actions
