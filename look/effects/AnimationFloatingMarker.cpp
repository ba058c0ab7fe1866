/*
 * Each frame turns the marker and sets its height from the game clock.
 */
#include "look/effects/AnimationFloatingMarker.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistration.h"

namespace Game::Look {

void AnimationFloatingMarker::Update() {
    transform()->Rotate(_rotationVector);
    // The height swings between -0.1 and 0.1, once in about 3.14 seconds. The whole local position
    // is replaced, so an offset set in the scene is lost.
    transform()->SetLocalPosition({0.0f, 0.1f * std::sin(2.0f * static_cast<float>(Engine::Time::time)), 0.0f});
}

void AnimationFloatingMarker::RegisterType() {
    ENGINE_REGISTER_COMPONENT(AnimationFloatingMarker, "Game.Look.AnimationFloatingMarker",
                              field("_rotationVector", &AnimationFloatingMarker::_rotationVector));
}

}  // namespace Game::Look
