#pragma once
// The rectangle of a UI element, as data beside the object's Transform: anchors and pivot in
// the parent's rectangle (0..1), the size relative to the anchors, and the offset of the
// pivot from the anchors. The parent's rectangle is the parent object's RectTransform; a
// rectangle without one has anchors spanning nothing, so its size is sizeDelta alone.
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
    constexpr bool operator==(const Rect&) const = default;
};

class RectTransform final : public Component {
public:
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

    std::string TypeName() const override { return "RectTransform"; }

private:
    // The parent object's RectTransform, if any.
    const RectTransform* ParentRect() const;
};

}  // namespace Engine
