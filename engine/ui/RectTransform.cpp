/*
 * Turns anchors, pivot, sizeDelta and anchoredPosition into rectangles and positions, and solves
 * the reverse: which of those values give a wanted edge, size or inset. Sizes are worked out on
 * demand by recursing up the parent rectangles, so a changed ancestor counts at once. World
 * corners and the screen-point helpers also go through the Transform, whose position follows only
 * with the next layout pass.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/detail/UiLayoutPass.h"

namespace Engine {

RectTransform* RectTransform::ParentRect() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        for (Component* c : t->gameObject()->Components())
            if (UiKind::Of(*c) & UiKind::RectBit) return static_cast<RectTransform*>(c);
    return nullptr;
}

Rect RectTransform::rect() const {
    Vector2 parentSize;
    if (const RectTransform* parent = ParentRect()) parentSize = parent->rect().size();
    // With a parent 800 wide, anchors at 0.25 and 0.75 and sizeDelta 20, the width is 400 + 20 =
    // 420; a pivot of 0.5 then puts x at -210.
    float width = parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x;
    float height = parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y;
    return Rect{-pivot.x * width, -pivot.y * height, width, height};
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
            Vector3{r.xMax(), r.yMin(), 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    Matrix4 m = transform()->localToWorldMatrix();
    for (auto& c : corners) c = m.MultiplyPoint(c);
    return corners;
}

void RectTransform::SetOffsetMin(Vector2 value) {
    Vector2 delta = value - offsetMin();
    // Size and position change together so that the upper-right corner stays put. With sizeDelta
    // 100 and pivot 0.5, moving offsetMin from -50 to -30 gives sizeDelta 80 and position +10, and
    // offsetMax is still 50.
    sizeDelta -= delta;
    anchoredPosition += Vector2{delta.x * (1 - pivot.x), delta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMax(Vector2 value) {
    Vector2 delta = value - offsetMax();
    sizeDelta += delta;
    anchoredPosition += Vector2{delta.x * pivot.x, delta.y * pivot.y};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    Vector2 parentSize;
    if (const RectTransform* parent = ParentRect()) parentSize = parent->rect().size();
    float span = i == 0 ? parentSize.x * (anchorMax.x - anchorMin.x) : parentSize.y * (anchorMax.y - anchorMin.y);
    (i == 0 ? sizeDelta.x : sizeDelta.y) = size - span;
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    bool horizontal = edge == Edge::Left || edge == Edge::Right;
    bool farEdge = edge == Edge::Right || edge == Edge::Top;
    float anchor = farEdge ? 1.0f : 0.0f;
    if (horizontal) {
        anchorMin.x = anchorMax.x = anchor;
        sizeDelta.x = size;
        // Both anchors now lie on one edge, so sizeDelta is the whole size. Inset 10, size 100 and
        // pivot 0.5 put the pivot 60 from that edge, negative from a far edge.
        anchoredPosition.x = farEdge ? -inset - size * (1 - pivot.x) : inset + size * pivot.x;
    } else {
        anchorMin.y = anchorMax.y = anchor;
        sizeDelta.y = size;
        anchoredPosition.y = farEdge ? -inset - size * (1 - pivot.y) : inset + size * pivot.y;
    }
}

Vector2 RectTransform::LayoutLocalPosition() const {
    const RectTransform* parent = ParentRect();
    if (parent == nullptr) return anchoredPosition;
    Rect p = parent->rect();
    // The pivot picks the point between the two anchors, and p.x already counts from the parent's
    // pivot. A parent 200 wide with pivot 0.5 starts at -100, so anchors 0 and 1 with pivot 0.5
    // give 0.
    float ax = p.x + p.width * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x);
    float ay = p.y + p.height * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y);
    return {ax + anchoredPosition.x, ay + anchoredPosition.y};
}

namespace RectTransformUtility {

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector2& localPoint) {
    // A ray straight into the screen, met with the rectangle's plane in its local space.
    Matrix4 toLocal = rect.transform()->worldToLocalMatrix();
    Vector3 origin = toLocal.MultiplyPoint(Vector3{screenPoint.x, screenPoint.y, -1.0f});
    // Subtracting two transformed points cancels the translation and leaves a pure direction.
    Vector3 along = toLocal.MultiplyPoint(Vector3{screenPoint.x, screenPoint.y, 0.0f}) - origin;
    if (std::fabs(along.z) < 1e-6f) return false;
    // The rectangle lies at local z = 0, so this is how far along the ray z reaches zero.
    float t = -origin.z / along.z;
    localPoint = {origin.x + along.x * t, origin.y + along.y * t};
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, local) && rect.rect().Contains(local);
}

Vector3 TransformPointTo(const RectTransform& from, Vector3 localPoint, const RectTransform& to) {
    return to.transform()->InverseTransformPoint(from.transform()->TransformPoint(localPoint));
}

}  // namespace RectTransformUtility

}  // namespace Engine
