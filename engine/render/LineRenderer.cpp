/*
 * Holds a line's points and turns them into boxes in the world. SegmentBoxes works on a copy, so
 * the stored points stay as they are. It moves the copy to world space if needed, closes the loop
 * and measures the whole length, then walks the pieces and blends each one's width and colour.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"

namespace Engine {

// A negative count is taken as 0, and shrinking drops points from the end.
void LineRenderer::SetPositionCount(int count) { _positions.resize(static_cast<std::size_t>(std::max(0, count))); }

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer.SetPosition: index " + std::to_string(index) + " is outside the " +
                   std::to_string(positionCount()) + " points of '" + gameObject()->name() + "'");
        return;
    }
    _positions[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer.GetPosition: index " + std::to_string(index) + " is outside the " +
                   std::to_string(positionCount()) + " points of '" + gameObject()->name() + "'");
        return {};
    }
    return _positions[static_cast<std::size_t>(index)];
}

std::vector<LineSegmentBox> LineRenderer::SegmentBoxes() const {
    std::vector<Vector3> points = _positions;
    if (!useWorldSpace) {
        const Matrix4 toWorld = transform()->localToWorldMatrix();
        for (Vector3& p : points) p = toWorld.MultiplyPoint(p);
    }
    // Two points are not closed, as the closing piece would lie on top of the only one.
    if (loop && points.size() > 2) points.push_back(points.front());
    std::vector<LineSegmentBox> boxes;
    if (points.size() < 2) return boxes;
    float total = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) total += Vector3::Distance(points[i - 1], points[i]);
    // The total is a divisor below, so a line with all its points in one place gives no boxes.
    if (total <= Mathf::Epsilon) return boxes;
    float walked = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Vector3 along = points[i] - points[i - 1];
        const float length = along.Magnitude();
        if (length <= Mathf::Epsilon) continue;
        // How far along the line the piece's middle lies, from 0 to 1. Points at 0, 1 and 4 on an
        // axis give a total of 4 and t of 0.125 and 0.625, so widths from 1 to 3 come out as 1.25
        // and 2.25.
        const float t = (walked + 0.5f * length) / total;
        walked += length;
        const float width = Mathf::Lerp(startWidth, endWidth, t);
        const Vector3 direction = along / length;
        // Any up that is not along the piece will do: a box turned about its long side looks the same.
        const Vector3 up = std::abs(direction.y) > 0.99f ? Vector3{1, 0, 0} : Vector3::Up();
        boxes.push_back({points[i - 1] + along * 0.5f, Quaternion::LookRotation(direction, up), {width, width, length},
                         Color::Lerp(startColor, endColor, t)});
    }
    return boxes;
}

}  // namespace Engine
