#pragma once
// The character actions that move the level camera: the cinematic fly-in to a point, which
// holds the queue for one second, and a plain focus move of the camera's pivot.
#include "actors/actions/ActionBase.h"
#include "engine/Math.h"

namespace Game::Level::Actors::Actions {

class ActionCharacterCinematicFocus : public ActionBaseCharacter {
public:
    explicit ActionCharacterCinematicFocus(Engine::Vector3 pos) : _pos(pos) {}
    void Execute() override;
    void Update() override;

private:
    float _delay = 1.0f;
    Engine::Vector3 _pos;
};

// Starts the pivot's move and completes when the move's time has run out (nothing in the
// level queues it; a focus that never completed would hold its queue for good).
class ActionCharacterCameraFocusTo : public ActionBaseCharacter {
public:
    explicit ActionCharacterCameraFocusTo(Engine::Vector3 focusToPosition) : _focusToPosition(focusToPosition) {}
    void Execute() override;
    void Update() override;

private:
    Engine::Vector3 _focusToPosition;
    float _timeLeft = 0.0f;
};

}  // namespace Game::Level::Actors::Actions
