#pragma once
// Pointer queries and pointer event routing for the UI canvases of the loaded scenes.
// Positions are screen pixels, origin bottom-left, as Input gives them.
//
// Routing runs once a frame in the UI-events step, before any Update, for the mouse (while
// no real touches are down) and for each real touch:
// - enter / exit go to every object from the top-most raycast target up to (not including)
//   the lowest object shared with the previous target; a touch enters on press and exits all
//   on release;
// - down goes to the nearest object at or above the target that handles it (else the nearest
//   click handler becomes the pressed object); up goes to the pressed object;
// - click goes to the pressed object when the release is over the same click handler and no
//   drag took the pointer away;
// - begin-drag, drag and end-drag go to the nearest drag handler at or above the pressed
//   target, once the pointer has moved pixelDragThreshold pixels from the press; a drag that
//   starts on another object than the pressed one cancels the press (it gets up, no click).
// A pointer whose top-most target lies in a hiding UiView reaches nothing (that view still
// covers what is below it). Handlers run inside the engine's guard; one may destroy any object,
// its own included: the routing looks everything up again after each call.
#include <vector>

#include "engine/Math.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

class EventSystem {
public:
    // Every active, enabled raycast-target Graphic under an active, enabled root Canvas
    // whose rectangle holds the point, top-most first: canvases by sortingOrder, and
    // within a canvas later siblings and children over earlier ones and their parents.
    // Rectangles hold their lower-left edges, not their upper-right ones. Subtrees under a
    // CanvasGroup with blocksRaycasts off catch nothing; inside a ScrollRect an element holds
    // only the points in the viewport (as drawing clips it). Runs the layout pass first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);

    // Whether the pointer is over such a Graphic.
    static bool IsPointerOverGameObject();
    // Whether the touch with this finger id is; false when no such touch exists.
    static bool IsPointerOverGameObject(int touchId);

    // How far (pixels) a pressed pointer moves before a drag begins; 10 by default.
    static float pixelDragThreshold();
    static void SetPixelDragThreshold(float pixels);

    // The selected control (the last one pressed, or set here); null when none or destroyed.
    static GameObject* currentSelectedGameObject();
    static void SetSelectedGameObject(GameObject* object);

    // The frame's routing (the frame loop calls it in the UI-events step).
    static void Process();
    // Forgets pointers and selection (engine reset).
    static void Reset();
};

}  // namespace Engine
