#pragma once
// The root of a UI tree, drawn over the screen. Its rectangle is the whole screen in canvas
// units; a scale taken from a reference resolution keeps the layout the same size on every
// screen. A Canvas below another canvas is laid out as an ordinary element of that one.
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

class Canvas final : public Component {
public:
    // Canvases with a higher order draw on top; with equal orders the later one in the scene
    // list does.
    int sortingOrder = 0;
    // The screen size the layout was made for. A non-positive component means "no
    // reference": one canvas unit is one pixel.
    Vector2 referenceResolution{800, 600};
    // 0 follows the width, 1 the height; between, the two ratios are blended in log space,
    // so a screen twice as wide and half as high as the reference keeps scale 1 at 0.5.
    float matchWidthOrHeight = 0.0f;

    // Screen pixels per canvas unit, from the device's screen size.
    float scaleFactor() const;
    // The whole screen in canvas units (screen size / scale), lower-left at the origin.
    Rect rootRect() const;
    // Whether no Canvas sits on an ancestor object.
    bool isRootCanvas() const;

    std::string TypeName() const override { return "Canvas"; }
};

// The screen rectangle, in pixels, of a rectangle under a root canvas: walked down from the
// canvas's screen rectangle through every RectTransform on the way, using anchors, pivot,
// sizeDelta and anchoredPosition. Rotation and scale of the objects are ignored; only the
// canvas scale applies. Objects without a RectTransform pass their parent's rectangle on.
// Empty when no Canvas sits on its object or above it.
std::optional<Rect> ScreenRectOf(const RectTransform& rect);

// The rectangle of a child in its parent's rectangle (both in the same units).
Rect LayoutInParent(const RectTransform& child, const Rect& parent);

}  // namespace Engine
