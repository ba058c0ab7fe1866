#pragma once
// A line through a list of points, with widths and colours blended from start to end.
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Renderer.h"

namespace Engine {

// One straight piece of a line as a box in the world: its long side (z) runs from point to point,
// its width and colour are the line's at the piece's middle.
struct LineSegmentBox {
    Vector3 center;
    Quaternion rotation;
    Vector3 size;
    Color color;
};

class LineRenderer final : public Renderer {
public:
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    // Points are world positions; otherwise they are in the object's local space.
    bool useWorldSpace = true;
    bool loop = false;

    int positionCount() const { return static_cast<int>(_positions.size()); }
    // New points are at the origin.
    void SetPositionCount(int count);
    // An index outside the list is logged and ignored (reads the origin).
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> positions) { _positions = std::move(positions); }
    const std::vector<Vector3>& GetPositions() const { return _positions; }
    // The line as boxes, what a renderer without line strips draws; width and colour blend by
    // the length walked. Pieces of no length are left out.
    std::vector<LineSegmentBox> SegmentBoxes() const;

    std::string TypeName() const override { return "LineRenderer"; }

private:
    friend void RegisterSceneDataComponentTypes();
    std::vector<Vector3> _positions;
};

}  // namespace Engine
