/*
 * Moves a content rectangle inside a view: by dragging, by inertia or a spring after release, or
 * to a normalized position set by code. OnDrag and LateUpdate ask CalculateOffset how far a
 * proposed move would pull the content off the view's edges, then apply the result through
 * SetContentAnchoredPosition. While a drag lasts, LateUpdate derives a velocity from the content's
 * movement, which carries the motion on after OnEndDrag. Content is measured from layout values,
 * not Transforms, so a move counts before the next layout pass. ScrollClipRect separately
 * intersects the views of the active scroll rects above an object.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"

namespace Engine {
namespace {

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Get(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Resistance when pulled `overStretching` past an edge of a view `viewSize` long.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize == 0) return 0;
    float sign = overStretching < 0 ? -1.0f : 1.0f;
    // Grows ever more slowly and stays below viewSize: pulled 100 past a view 100 long, it gives
    // (1 - 1 / 1.55) * 100, about 35.5.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * sign;
}

// A critically damped spring toward the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step reached or passed the target from either side; it then stops there with
    // no velocity instead of swinging back.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}

// The rectangle's place in an ancestor's local space, walked up through the layout values.
bool RectIn(const RectTransform& r, const RectTransform& ancestor, Rect& out) {
    Rect local = r.rect();
    Vector2 offset = r.LayoutLocalPosition();
    // Each layout position is relative to the next parent's pivot, so their sum is the pivot's
    // place in the ancestor. Rotation and scale play no part. Fails when the ancestor is not above
    // r.
    for (const RectTransform* p = r.ParentRect(); p != &ancestor; p = p->ParentRect()) {
        if (p == nullptr) return false;
        offset += p->LayoutLocalPosition();
    }
    out = Rect{local.x + offset.x, local.y + offset.y, local.width, local.height};
    return true;
}

}  // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

bool ScrollRect::Bounds(Rect& view, Rect& contentBounds) const {
    RectTransform* viewRect = ViewRect();
    RectTransform* c = content.Get();
    if (viewRect == nullptr || c == nullptr) return false;
    view = viewRect->rect();
    if (!RectIn(*c, *viewRect, contentBounds)) return false;
    // Content smaller than the view is treated as the view's size, kept around its pivot.
    for (int axis = 0; axis < 2; ++axis) {
        float viewSize = axis == 0 ? view.width : view.height;
        float& size = axis == 0 ? contentBounds.width : contentBounds.height;
        float& start = axis == 0 ? contentBounds.x : contentBounds.y;
        float excess = viewSize - size;
        if (excess > 0) {
            // Content 100 high in a view 300 high with pivot.y 1 has its start lowered by 200, so
            // its top edge keeps its place and the content rests at the top.
            float pivot = Get(c->pivot, axis);
            start -= excess * pivot;
            size = viewSize;
        }
    }
    return true;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Rect view, bounds;
    if (!Bounds(view, bounds)) return offset;
    if (horizontal) {
        // A negative minOffset is a gap at the low edge, a positive maxOffset one at the high
        // edge. With the view at 0..300 and content at 0..500, a delta of 20 gives minOffset -20,
        // the correction that closes the gap. Bounds makes content at least as long as the view,
        // so both gaps cannot be open at once.
        float minOffset = view.xMin() - (bounds.xMin() + delta.x);
        float maxOffset = view.xMax() - (bounds.xMax() + delta.x);
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical) {
        float minOffset = view.yMin() - (bounds.yMin() + delta.y);
        float maxOffset = view.yMax() - (bounds.yMax() + delta.y);
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (c == nullptr) return;
    if (!horizontal) position.x = c->anchoredPosition.x;
    if (!vertical) position.y = c->anchoredPosition.y;
    // An unchanged position raises no event; otherwise it is stored first, so listeners already
    // read the new one.
    if (position == c->anchoredPosition) return;
    c->anchoredPosition = position;
    onValueChanged.Raise(normalizedPosition());
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* view = ViewRect();
    if (!isActiveAndEnabled() || view == nullptr || !content) return;
    // The start point is kept in the view's space because the content itself moves during the
    // drag.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, data.position, _pointerStartLocal)) return;
    _contentStartPosition = content->anchoredPosition;
    // Grabbing the content stops any glide left from an earlier drag.
    _velocity = {};
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* view = ViewRect();
    if (!_dragging || !isActiveAndEnabled() || view == nullptr || !content) return;
    // The view's transform is as the layout pass left it; only the content moves here.
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, data.position, local)) return;
    // Counted from the start of the drag rather than from the last event, so edge corrections do
    // not pile up.
    Vector2 position = _contentStartPosition + (local - _pointerStartLocal);
    Vector2 offset = CalculateOffset(position - content->anchoredPosition);
    position += offset;
    if (movementType == MovementType::Elastic) {
        Rect r = view->rect();
        // Adding the offset brought the content back to the edge; this lets it out again by the
        // damped distance. The offset points back inside, so subtracting moves it outward.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, r.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, r.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { _dragging = false; }

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (c == nullptr) return;
    float dt = Time::unscaledDeltaTime;
    Vector2 offset = CalculateOffset({});
    if (!_dragging && (offset != Vector2{} || _velocity != Vector2{}) && dt > 0) {
        Vector2 position = c->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
                float speed = At(_velocity, axis);
                // The spring's target is the current position plus the offset, which is the
                // resting place at the edge.
                At(position, axis) = SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis), speed, elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                At(_velocity, axis) = speed;
            } else if (inertia) {
                // decelerationRate is the share of velocity kept per second, whatever the frame
                // rate: at 0.25, two frames of half a second each halve it, as one full second
                // would quarter it.
                At(_velocity, axis) *= std::pow(decelerationRate, dt);
                if (std::fabs(At(_velocity, axis)) < 1) At(_velocity, axis) = 0;
                At(position, axis) += At(_velocity, axis) * dt;
            } else {
                At(_velocity, axis) = 0;
            }
        }
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition);
        SetContentAnchoredPosition(position);
    }
    if (_dragging && inertia && dt > 0 && _hasPrevious) {
        Vector2 newVelocity = (c->anchoredPosition - _previousPosition) / dt;
        // Blends toward the newest speed to even out jerky movement: a frame of 0.02 s takes 20%
        // of the difference, and one of 0.1 s or longer takes all of it.
        _velocity = _velocity + (newVelocity - _velocity) * Mathf::Clamp01(dt * 10);
    }
    // Recorded outside drags too, so the first frame of a drag has a recent position to compare
    // with.
    _previousPosition = c->anchoredPosition;
    _hasPrevious = true;
}

Vector2 ScrollRect::normalizedPosition() const {
    Rect view, bounds;
    if (!Bounds(view, bounds)) return {};
    Vector2 out;
    for (int axis = 0; axis < 2; ++axis) {
        float viewMin = axis == 0 ? view.xMin() : view.yMin();
        float contentMin = axis == 0 ? bounds.xMin() : bounds.yMin();
        float hidden = axis == 0 ? bounds.width - view.width : bounds.height - view.height;
        // 0 has the low edges of content and view together, 1 the high edges. A view at 0..300
        // over content at -50..450 hides 200, giving 50 / 200 = 0.25. With nothing hidden, the
        // answer is just 0 or 1.
        At(out, axis) = hidden <= 0 ? (viewMin > contentMin ? 1.0f : 0.0f) : (viewMin - contentMin) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalized(int axis, float value) {
    RectTransform* c = content.Get();
    Rect view, bounds;
    if (c == nullptr || !Bounds(view, bounds)) return;
    float viewMin = axis == 0 ? view.xMin() : view.yMin();
    float contentMin = axis == 0 ? bounds.xMin() : bounds.yMin();
    float hidden = axis == 0 ? bounds.width - view.width : bounds.height - view.height;
    // The inverse of normalizedPosition: 0.25 with 200 hidden wants the content's low edge 50
    // below the view's.
    float wantedMin = viewMin - value * hidden;
    Vector2 position = c->anchoredPosition;
    At(position, axis) += wantedMin - contentMin;
    if (std::fabs(Get(position, axis) - Get(c->anchoredPosition, axis)) > 0.01f) {
        c->anchoredPosition = position;
        onValueChanged.Raise(normalizedPosition());
    }
    // Cleared even when the position hardly changed, so a running glide cannot carry the content
    // off the value just set.
    At(_velocity, axis) = 0;
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    // The axes are applied one after the other, so onValueChanged can be raised twice, the first
    // time with y still at its old value.
    SetNormalized(0, value.x);
    SetNormalized(1, value.y);
}
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalized(0, value); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalized(1, value); }

std::optional<Rect> ScrollClipRect(const GameObject& object) {
    std::optional<Rect> clip;
    // Starts at the parent, so a scroll rect does not clip its own object.
    for (Transform* t = object.transform()->parent(); t != nullptr; t = t->parent()) {
        auto* scroll = t->gameObject()->GetComponent<ScrollRect>();
        if (scroll == nullptr || !scroll->isActiveAndEnabled()) continue;
        RectTransform* view = scroll->viewport ? scroll->viewport.Get() : t->gameObject()->GetComponent<RectTransform>();
        if (view == nullptr) continue;
        auto r = ScreenRectOf(*view);
        if (!r) continue;
        if (!clip) {
            clip = r;
        } else {
            float x0 = std::max(clip->xMin(), r->xMin()), y0 = std::max(clip->yMin(), r->yMin());
            float x1 = std::min(clip->xMax(), r->xMax()), y1 = std::min(clip->yMax(), r->yMax());
            // Views that do not overlap leave a rectangle of zero size, which contains no point:
            // 0..100 and 150..300 give x 150, width 0. An empty optional instead means that no
            // view was found to clip by.
            clip = Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        }
    }
    return clip;
}

}  // namespace Engine
