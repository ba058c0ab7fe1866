/*
 * Measures a UI rectangle by growing a minimum and a maximum over its local corners and returning
 * their difference.
 */
#include "frame/Utils/UiRectExtensions.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace Utils {

Engine::Vector3 UiRectExtensions::GetSize(const Engine::RectTransform* rect) {
    if (rect == nullptr) return Engine::Vector3::Zero();
    const auto corners = rect->GetLocalCorners();
    // Starting from a corner, not zero, keeps the origin out of the box.
    Engine::Vector3 min = corners[0];
    Engine::Vector3 max = corners[0];
    for (const Engine::Vector3& c : corners) {
        min = {std::min(min.x, c.x), std::min(min.y, c.y), std::min(min.z, c.z)};
        max = {std::max(max.x, c.x), std::max(max.y, c.y), std::max(max.z, c.z)};
    }
    return max - min;
}

}  // namespace Utils
