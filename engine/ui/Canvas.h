#pragma once
// The root of a UI tree, drawn over the screen (an overlay canvas): its rectangle is the
// whole screen in canvas units, and a scale taken from a reference resolution keeps the
// layout the same size on every screen. The layout pass places the canvas object at the
// screen's centre with that scale, so an element's world position is its screen pixel.
// A Canvas below another canvas is laid out as an ordinary element of that one.
//
// The layout pass runs for every active root canvas once per frame, after LateUpdate (before
// drawing), and whenever ForceUpdateCanvases is called; raycasts run it for the canvases
// they test, so they always see the current layout.
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/UiLayoutPass.h"

namespace Engine {

class Graphic;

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

    // Runs the layout pass of every active, enabled root canvas.
    static void ForceUpdateCanvases();
    // Runs it for this canvas only (a root canvas; others do nothing).
    void UpdateLayout();
    // Active, enabled root canvases, the top-most first (see sortingOrder).
    static std::vector<Canvas*> RootCanvasesTopMostFirst();
    // The graphics of this canvas in the order they draw (later ones on top), after a
    // layout pass.
    std::vector<Graphic*> GraphicsInDrawOrder();

    std::string TypeName() const override { return "Canvas"; }

    // The elements as the last layout pass found them (engine/ui internal; valid until
    // anything is destroyed).
    const std::vector<UiElement>& elements() const { return _elements; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::vector<UiElement> _elements;
};

// The screen rectangle, in pixels, of a rectangle under a root canvas: the box around its
// four world corners after a layout pass of that canvas. Empty when no Canvas sits on its
// object or above it.
std::optional<Rect> ScreenRectOf(const RectTransform& rect);

// The rectangle of a child in its parent's rectangle (both in the same units), from anchors,
// pivot, sizeDelta and anchoredPosition alone.
Rect LayoutInParent(const RectTransform& child, const Rect& parent);

}  // namespace Engine
