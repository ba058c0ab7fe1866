#pragma once
// Tweens of engine objects: transforms, canvas groups, graphics and UI rectangles. Each
// targets its object (kill-by-target finds it under that pointer) and ends silently when
// the object is destroyed. Positions and rotations are read when the tween starts.
#include "engine/Math.h"
#include "engine/tween/Tween.h"

namespace Engine {

class Transform;
class CanvasGroup;
class Graphic;
class RectTransform;

namespace Tweens {

// World position. With `snapping` every value is rounded to whole units (halves to even);
// without, the move is smooth.
Tween Move(Transform* t, Vector3 to, float duration, bool snapping = false);
Tween MoveX(Transform* t, float to, float duration, bool snapping = false);
Tween MoveY(Transform* t, float to, float duration, bool snapping = false);
Tween MoveZ(Transform* t, float to, float duration, bool snapping = false);
Tween LocalMove(Transform* t, Vector3 to, float duration, bool snapping = false);
Tween LocalMoveX(Transform* t, float to, float duration, bool snapping = false);
Tween LocalMoveY(Transform* t, float to, float duration, bool snapping = false);
Tween LocalMoveZ(Transform* t, float to, float duration, bool snapping = false);

// To Euler angles in degrees, the shortest way round (spherical interpolation).
Tween Rotate(Transform* t, Vector3 eulerDegrees, float duration);
Tween LocalRotate(Transform* t, Vector3 eulerDegrees, float duration);

Tween LocalScale(Transform* t, Vector3 to, float duration);
Tween LocalScale(Transform* t, float to, float duration);

// Shakes the local rotation around its start and puts it back at the end. The shake is
// deterministic: `vibrato` swings per second, fading out when asked; `randomness` is
// accepted for callers that give one and has no effect. Zero strength leaves the rotation
// untouched: a pure wait of `duration`.
Tween ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);

// Canvas-group alpha.
Tween Fade(CanvasGroup* group, float to, float duration);
// A graphic's colour (alpha included).
Tween Tint(Graphic* graphic, Color to, float duration);

// UI rectangles: the offsets of the lower-left and upper-right corners from their anchors,
// and the pivot's position relative to the anchors.
Tween OffsetMin(RectTransform* rect, Vector2 to, float duration);
Tween OffsetMax(RectTransform* rect, Vector2 to, float duration);
Tween AnchorPos(RectTransform* rect, Vector2 to, float duration, bool snapping = false);
Tween AnchorPosX(RectTransform* rect, float to, float duration, bool snapping = false);
Tween AnchorPosY(RectTransform* rect, float to, float duration, bool snapping = false);

// The offsets behind OffsetMin / OffsetMax, for code that sets them directly.
Vector2 GetOffsetMin(const RectTransform& rect);
Vector2 GetOffsetMax(const RectTransform& rect);
void SetOffsetMin(RectTransform& rect, Vector2 offset);
void SetOffsetMax(RectTransform& rect, Vector2 offset);

}  // namespace Tweens

}  // namespace Engine
