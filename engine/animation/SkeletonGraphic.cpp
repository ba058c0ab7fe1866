/*
 * Adds scaled game time to a clock that Initialize zeroes; the clock is not wrapped, even for a
 * looping animation.
 */
#include "engine/animation/SkeletonGraphic.h"

#include "engine/Time.h"

namespace Engine {

void SkeletonGraphic::Initialize(bool overwrite) {
    if (_initialized && !overwrite) return;
    _animation = startingAnimation;
    _loop = startingLoop;
    _time = 0;
    _initialized = true;
}

void SkeletonGraphic::Update() {
    if (freeze || _animation.empty()) return;
    _time += double(Engine::Time::deltaTime) * timeScale;
}

}  // namespace Engine
