#include "engine/ui/RectTransform.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace Engine {

const RectTransform* RectTransform::ParentRect() const {
    Transform* parent = transform()->parent();
    return parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const {
    Vector2 parentSize;
    if (const RectTransform* parent = ParentRect()) parentSize = parent->rect().size();
    float width = parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x;
    float height = parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y;
    return Rect{-pivot.x * width, -pivot.y * height, width, height};
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
            Vector3{r.xMax(), r.yMin(), 0}};
}

}  // namespace Engine
