#pragma once
// A scroll view: dragging inside the viewport moves the content. Elastic views let the
// content be pulled past its edges (with growing resistance) and spring back; clamped
// views stop it at the edges; unrestricted ones do neither. With inertia the content keeps
// gliding after the release, slowing by decelerationRate per second. Runs on unscaled time.
//
// The content is expected to be a child of the viewport (rotation and scale in between are
// not taken into account); bounds come from the rectangles' current layout values.
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

class ScrollRect final : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Handle<RectTransform> content;
    // The visible area; empty: the scroll view's own rectangle.
    Handle<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    // Seconds the content takes, roughly, to spring back.
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    // Raised with the normalised position whenever the content moved.
    Event<Vector2> onValueChanged;

    Vector2 velocity() const { return _velocity; }
    void SetVelocity(Vector2 v) { _velocity = v; }
    void StopMovement() { _velocity = {}; }
    bool dragging() const { return _dragging; }

    // 0 shows the content's left / bottom edge, 1 its right / top edge.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    std::string TypeName() const override { return "ScrollRect"; }

protected:
    void LateUpdate() override;

private:
    RectTransform* ViewRect() const;
    // The view's and the content's rectangles in the view's local space; the content's is
    // grown to at least the view's size around its pivot.
    bool Bounds(Rect& view, Rect& contentBounds) const;
    // How far the content must move to be back inside, after moving it by `delta`.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalized(int axis, float value);

    Vector2 _velocity;
    bool _dragging = false;
    Vector2 _pointerStartLocal;
    Vector2 _contentStartPosition;
    Vector2 _previousPosition;
    bool _hasPrevious = false;
};

// The screen rectangle the enabled scroll views above the object clip it to (their viewports,
// met), as drawing and pointer hits both use it; none: the whole screen.
std::optional<Rect> ScrollClipRect(const GameObject& object);

}  // namespace Engine
