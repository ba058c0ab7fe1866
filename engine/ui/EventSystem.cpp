#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

// Lower-left edges in, upper-right edges out, so elements that only touch never both hold
// a point, and a full-screen element does not hold the pixel past the screen's edge.
bool Holds(const Rect& r, Vector2 p) { return p.x >= r.xMin() && p.x < r.xMax() && p.y >= r.yMin() && p.y < r.yMax(); }

bool BlocksNothing(const GameObject& o) {
    for (const CanvasGroup* group : o.GetComponents<CanvasGroup>())
        if (group->isActiveAndEnabled() && !group->blocksRaycasts) return true;
    return false;
}

// Collects hits in draw order (parents before children, earlier siblings first), so the
// last one is drawn on top.
void Collect(GameObject& o, const Rect& parentRect, bool isCanvasObject, Vector2 point, Canvas& canvas,
             std::vector<RaycastResult>& hits) {
    if (!o.activeSelf() || o.IsMarkedForDestroy() || BlocksNothing(o)) return;
    Rect rect = parentRect;
    if (!isCanvasObject)
        if (const RectTransform* own = o.GetComponent<RectTransform>()) rect = LayoutInParent(*own, parentRect);
    if (Holds(rect, point))
        for (Graphic* graphic : o.GetComponents<Graphic>())
            if (graphic->raycastTarget && graphic->isActiveAndEnabled()) hits.push_back({&o, graphic, &canvas});
    for (Transform* child : o.transform()->Children()) Collect(*child->gameObject(), rect, false, point, canvas, hits);
}

bool OverUi(Vector2 screenPoint) { return !EventSystem::RaycastAll(screenPoint).empty(); }

}  // namespace

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : SceneManager::FindObjectsOfType<Canvas>())
        if (canvas->isActiveAndEnabled() && canvas->isRootCanvas()) canvases.push_back(canvas);
    // Top-most first: the later of two equal orders draws on top.
    std::reverse(canvases.begin(), canvases.end());
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder > b->sortingOrder; });

    std::vector<RaycastResult> all;
    for (Canvas* canvas : canvases) {
        float scale = canvas->scaleFactor();
        Vector2 point{screenPoint.x / scale, screenPoint.y / scale};
        std::vector<RaycastResult> hits;
        Collect(*canvas->gameObject(), canvas->rootRect(), true, point, *canvas, hits);
        all.insert(all.end(), hits.rbegin(), hits.rend());
    }
    return all;
}

bool EventSystem::IsPointerOverGameObject() { return OverUi(Input::PointerPosition()); }

bool EventSystem::IsPointerOverGameObject(int touchId) {
    for (const Touch& touch : Input::Touches())
        if (touch.fingerId == touchId) return OverUi(touch.position);
    return false;
}

}  // namespace Engine
