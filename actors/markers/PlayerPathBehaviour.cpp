/*
 * Animates a preview dot through its scale alone, with Init setting the delay and kind that Update
 * then plays out frame by frame.
 */
#include "actors/markers/PlayerPathBehaviour.h"

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistration.h"

namespace Game::Level::Actors {

void PlayerPathBehaviour::Init(int index, bool isStatic) {
    _index = index;
    _isStatic = isStatic;
    transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
    _isInit = true;
}

void PlayerPathBehaviour::Update() {
    // The clock does not run before Init, so time spent waiting for it is not counted towards the
    // delay.
    if (!_isInit) return;
    _timePassed += Engine::Time::deltaTime;
    // A moving dot with index 3 waits until more than 0.21 s have passed.
    if (!_isStatic && _timePassed <= static_cast<float>(_index) * 0.07f) return;
    constexpr float STEP = 0.1f;
    Engine::Vector3 scale = transform()->localScale();
    if (_isIncreasing) {
        scale = {scale.x + STEP, scale.y + STEP, scale.z + STEP};
        // The last growing step may leave the scale slightly above 1.
        if (scale.x > 1.0f) _isIncreasing = false;
    } else if (!_isStatic) {
        scale = {scale.x - STEP, scale.y - STEP, scale.z - STEP};
        // Float steps never land on zero: snap the last one there.
        if (scale.x < 0.002f) scale = {0.0f, 0.0f, 0.0f};
    } else {
        return;
    }
    transform()->SetLocalScale(scale);
}

void PlayerPathBehaviour::RegisterType() {
    ENGINE_REGISTER_COMPONENT(PlayerPathBehaviour, "Game.Level.Actors.PlayerPathBehaviour");
}

}  // namespace Game::Level::Actors
