#pragma once
// The timing rules of decorations and fluid valves, without the scene: the state index clamp,
// the segments of a path move and the per-frame step of a valve's fluid surface.
#include <vector>

#include "engine/Math.h"
#include "engine/tween/Ease.h"

namespace Game::Level::Decorations {

// No states: 0; at or past the end: the last; negative: 0.
int ClampStateIndex(int index, int stateCount);

struct PathSegment {
    Engine::Vector3 Target;
    float Duration = 0.0f;
    Engine::Ease Ease = Engine::Ease::Linear;
};

// One segment per waypoint, from the start position through the waypoints in order: each lasts
// its straight length times `speed` (seconds per unit); the first eases in (cubic), the last
// out (cubic), the others are linear; a single segment eases in.
std::vector<PathSegment> BuildPathSegments(const Engine::Vector3& start, const std::vector<Engine::Vector3>& waypoints,
                                           float speed);

// A valve's fluid surface moves a fixed step per frame towards its target.
struct FluidSurfaceStep {
    float Height = 0.0f;
    bool Finished = false;  // the surface has reached (or passed) the target: it is set exactly on it
};
FluidSurfaceStep StepFluidSurface(float height, float target, bool isRaise, float step);

}  // namespace Game::Level::Decorations
