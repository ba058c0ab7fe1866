/*
 * Works out state indices, path segments and fluid steps from the arguments alone. Nothing is kept
 * between calls, so the caller holds the current height or position and passes it in again.
 */
#include "level/decorations/DecorationRules.h"

namespace Game::Level::Decorations {

int ClampStateIndex(int index, int stateCount) {
    // Tested first, since stateCount - 1 would be -1 for an empty list. With 3 states, 5 becomes 2
    // and -4 becomes 0.
    if (stateCount <= 0) return 0;
    if (index >= stateCount) return stateCount - 1;
    if (index < 0) return 0;
    return index;
}

std::vector<PathSegment> BuildPathSegments(const Engine::Vector3& start, const std::vector<Engine::Vector3>& waypoints,
                                           float speed) {
    std::vector<PathSegment> segments;
    segments.reserve(waypoints.size());
    Engine::Vector3 previous = start;
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        PathSegment segment;
        segment.Target = waypoints[i];
        // A larger speed is slower: 4 units at 0.5 take 2 seconds.
        segment.Duration = Engine::Vector3::Distance(previous, waypoints[i]) * speed;
        if (i == 0)
            segment.Ease = Engine::Ease::InCubic;
        else if (i + 1 == waypoints.size())
            segment.Ease = Engine::Ease::OutCubic;
        else
            segment.Ease = Engine::Ease::Linear;
        segments.push_back(segment);
        previous = waypoints[i];
    }
    return segments;
}

// Raising from 1.0 to 1.25 by 0.1 gives 1.1, 1.2, 1.3, then exactly 1.25 with Finished set.
FluidSurfaceStep StepFluidSurface(float height, float target, bool isRaise, float step) {
    if (!isRaise && height > target) return {height - step, false};
    if (isRaise && height < target) return {height + step, false};
    return {target, true};
}

}  // namespace Game::Level::Decorations
