#pragma once
// Internal to engine/ui: the canvas layout pass and the per-canvas element list it leaves
// behind for raycasts and drawing.
#include <vector>

#include "engine/Math.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

class Canvas;
class Component;
class GameObject;
class Graphic;
class LayoutGroup;
class ContentSizeFitter;

// What a component is to the layout pass, by its exact type (looked up once per type, so the
// pass needs no dynamic_cast per component). The pointer casts that follow are static.
namespace UiKind {
enum : unsigned { RectBit = 1, GroupBit = 2, FitterBit = 4, GraphicBit = 8, CanvasGroupBit = 16, ViewBit = 32 };
unsigned Of(const Component& component);
}  // namespace UiKind

// One element of a canvas in draw order (parents before children, earlier siblings first).
struct UiElement {
    GameObject* object = nullptr;
    RectTransform* rect = nullptr;
    int parent = -1;  // index of the nearest element above, -1 for the canvas itself
    LayoutGroup* group = nullptr;
    ContentSizeFitter* fitter = nullptr;
    bool hasRaycastTarget = false;
    bool blocksRaycasts = true;  // false under a CanvasGroup that lets raycasts through
    bool inert = false;          // under a hiding view: still hit, but routed no events
    Rect localRect;
    Matrix4 localToWorld;
};

struct UiLayoutPass {
    // Lays out the canvas's tree and refills `elements`.
    static void Run(Canvas& canvas, std::vector<UiElement>& elements);
    // The min, preferred and flexible sizes the pass stored on a rectangle.
    static float Min(const RectTransform& r, int axis) { return r._layoutMin[axis]; }
    static float Preferred(const RectTransform& r, int axis) { return r._layoutPreferred[axis]; }
    static float Flexible(const RectTransform& r, int axis) { return r._layoutFlexible[axis]; }
};

}  // namespace Engine
