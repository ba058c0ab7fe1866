#pragma once
// The rectangle of a UI element, as data beside the object's Transform: anchors and pivot in
// the parent's rectangle (0..1), the size relative to the anchors, and the offset of the
// pivot from the anchors. The parent's rectangle is the nearest ancestor's RectTransform
// (plain objects in between pass it on and are expected to sit at their parent's origin); a
// rectangle without one has anchors spanning nothing, so its size is sizeDelta alone.
//
// The canvas layout pass (Canvas::ForceUpdateCanvases, run every frame) writes each
// element's Transform local position (x, y) from these values; rotation, scale and z stay the
// Transform's own. A local position moved through the Transform between two passes is taken
// over into anchoredPosition by the next pass, so either way of moving an element holds.
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace Engine {

// x, y is the lower-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    // Lower-left edges in, upper-right edges out, so rectangles that only touch never both
    // hold a point.
    constexpr bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    constexpr bool operator==(const Rect&) const = default;
};

// Insets in whole units (padding of layout groups).
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;

    constexpr int horizontal() const { return left + right; }
    constexpr int vertical() const { return top + bottom; }
    constexpr bool operator==(const RectOffset&) const = default;
};

class RectTransform final : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta;
    Vector2 anchoredPosition;

    // The rectangle in its own local space, the pivot at the origin. Width and height are
    // the parent's size times the anchors' span, plus sizeDelta; they can be negative.
    Rect rect() const;
    // Lower-left, upper-left, upper-right, lower-right, in local space (z = 0).
    std::array<Vector3, 4> GetLocalCorners() const;
    // The same corners in world space, through the Transform chain (screen pixels under an
    // overlay canvas). Reflects the last layout pass.
    std::array<Vector3, 4> GetWorldCorners() const;

    // Lower-left and upper-right corners relative to the anchors' corners.
    Vector2 offsetMin() const { return anchoredPosition - Vector2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y}; }
    Vector2 offsetMax() const {
        return anchoredPosition + Vector2{sizeDelta.x * (1 - pivot.x), sizeDelta.y * (1 - pivot.y)};
    }
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    // Makes the rectangle `size` long along the axis, anchors unchanged.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the rectangle to one edge of its parent, `inset` from it and `size` long.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Where the pivot sits in the parent's local space (the parent's pivot at the origin),
    // from the anchors and the parent's current rectangle.
    Vector2 LayoutLocalPosition() const;

    // The nearest ancestor's RectTransform, if any.
    RectTransform* ParentRect() const;

    std::string TypeName() const override { return "RectTransform"; }

private:
    friend struct UiLayoutPass;
    // The layout pass's record of the local position it wrote last, and the sizes it
    // gathered for layout groups (min, preferred, flexible per axis).
    Vector2 _writtenPosition;
    bool _positionWritten = false;
    float _layoutMin[2] = {0, 0}, _layoutPreferred[2] = {0, 0}, _layoutFlexible[2] = {0, 0};
};

// Point conversions. Screen points are pixels, origin bottom-left, as Input gives them.
// Overlay canvases put world space equal to screen space, so a screen point is a world point
// at z = 0; these read the Transforms as the last layout pass left them.
namespace RectTransformUtility {
// The screen point in the rectangle's local space (its pivot at the origin); false when the
// rectangle's plane is edge-on to the screen.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector2& localPoint);
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
// A point in `from`'s local space, expressed in `to`'s local space.
Vector3 TransformPointTo(const RectTransform& from, Vector3 localPoint, const RectTransform& to);
}  // namespace RectTransformUtility

}  // namespace Engine
