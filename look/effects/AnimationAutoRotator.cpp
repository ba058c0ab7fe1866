/*
 * Turns the object each frame by an angle scaled with frame time, so the speed does not depend on
 * frame rate.
 */
#include "look/effects/AnimationAutoRotator.h"

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistration.h"

namespace Game::Look {

// With RotationOffset (0, 90, 0), Speed 2 and a 0.02 second frame, the turn is 3.6 degrees about
// y.
void AnimationAutoRotator::Update() { transform()->Rotate(RotationOffset * (Speed * Engine::Time::deltaTime)); }

void AnimationAutoRotator::RegisterType() {
    ENGINE_REGISTER_COMPONENT(AnimationAutoRotator, "Game.Look.AnimationAutoRotator",
                              field("UpdateInEditor", &AnimationAutoRotator::UpdateInEditor),
                              field("RotationOffset", &AnimationAutoRotator::RotationOffset),
                              field("Speed", &AnimationAutoRotator::Speed));
}

}  // namespace Game::Look
