#pragma once
// Pointer queries against the UI canvases of the loaded scenes. Positions are screen pixels,
// origin bottom-left, as Input gives them.
#include <vector>

#include "engine/Math.h"

namespace Engine {

class Canvas;
class GameObject;
class Graphic;

struct RaycastResult {
    // Valid for the current frame only; keep a Handle to hold on to one.
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
};

class EventSystem {
public:
    // Every active, enabled raycast-target Graphic under an active, enabled root Canvas
    // whose screen rectangle holds the point, top-most first: canvases by sortingOrder, and
    // within a canvas later siblings and children over earlier ones and their parents.
    // Rectangles hold their lower-left edges, not their upper-right ones.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);

    // Whether the pointer is over such a Graphic.
    static bool IsPointerOverGameObject();
    // Whether the touch with this finger id is; false when no such touch exists.
    static bool IsPointerOverGameObject(int touchId);
};

}  // namespace Engine
