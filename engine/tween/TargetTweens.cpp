/*
 * Tweens that bring a property of a live object to an end value, and one that shakes a rotation
 * and returns it. The factories name a getter and a setter type, and `make` builds a PropertyTween
 * from them and hands it to detail::Start. From then on the core's Goto calls Begin once, when the
 * delay is over, and Apply with the eased progress on each step. The object's token is kept as the
 * link, which ends the tween when the object goes.
 */
#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/detail/TweenCore.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine::Tweens {
namespace {

float lerp(float a, float b, float e) { return a + (b - a) * e; }
Vector2 lerp(Vector2 a, Vector2 b, float e) { return a + (b - a) * e; }
Vector3 lerp(Vector3 a, Vector3 b, float e) { return a + (b - a) * e; }
Color lerp(Color a, Color b, float e) { return a + (b - a) * e; }
// Rotations are interpolated as orientations, not component by component.
Quaternion lerp(Quaternion a, Quaternion b, float e) { return Quaternion::Slerp(a, b, e); }

// Snapping works on each component by itself, so (2.4, 7.8) becomes (2, 8).
float snap(float v) { return Mathf::RoundHalfEven(v); }
Vector2 snap(Vector2 v) { return {snap(v.x), snap(v.y)}; }
Vector3 snap(Vector3 v) { return {snap(v.x), snap(v.y), snap(v.z)}; }
// Catches the types that have no rounding, such as Color and Quaternion, so that Apply compiles
// for them. For floats and vectors the plain overloads above are preferred.
template <class T>
T snap(T v) {
    return v;
}

// Get and Set are stateless lambdas: no call through a function object per step.
template <class Obj, class T, class Get, class Set>
struct PropertyTween final : detail::TweenCore {
    // Not owned. Goto and Rewind check the link before they let the tween touch it.
    Obj* object = nullptr;
    T from{}, to{};
    bool snapping = false;

    // The start value is read when the tween starts, not when it is made, so a delayed or
    // sequenced tween sets out from wherever the property is by then.
    void Begin() override { from = Get{}(*object); }
    void Apply(float e) override {
        // At the end `to` is used as it is, because from + (to - from) can miss it by a rounding
        // error.
        T v = e >= 1.0f ? to : lerp(from, to, e);
        // Snapping comes last and so rounds the end value too.
        if (snapping) v = snap(v);
        Set{}(*object, v);
    }
};

// Get and Set are named by the caller, Obj and T follow from the arguments. A null object gives an
// empty Tween, on which the setters do nothing.
template <class Get, class Set, class Obj, class T>
Tween make(Obj* object, T to, float duration, bool snapping = false) {
    if (object == nullptr) return Tween();
    auto core = std::shared_ptr<PropertyTween<Obj, T, Get, Set>>(new PropertyTween<Obj, T, Get, Set>());
    core->object = object;
    core->to = to;
    core->snapping = snapping;
    // A negative duration becomes 0, which Goto treats as ending on the first step.
    core->duration = std::max(0.0f, duration);
    // `target` is only the key by which Tweens::Kill and IsTweening find the tween; `link` is what
    // watches the object's lifetime.
    core->target = object;
    core->link = object->Token();
    return detail::Start(core);
}

// PROPERTY(Alpha, ...) makes the types AlphaGet and AlphaSet. GET and SET refer to the object as
// `o`, and SET to the new value as `v`. SET may hold several statements, but a comma outside
// parentheses would split the macro argument.
#define PROPERTY(NAME, OBJ, TYPE, GET, SET)                                    \
    struct NAME##Get {                                                       \
        TYPE operator()(OBJ& o) const { return GET; }                        \
    };                                                                       \
    struct NAME##Set {                                                       \
        void operator()(OBJ& o, TYPE v) const { SET; }                       \
    };

// The one-axis setters read the whole vector again on each step and replace one component, so an X
// and a Y tween can run on the same object without undoing each other.
PROPERTY(Position, Transform, Vector3, o.position(), o.SetPosition(v))
PROPERTY(PositionX, Transform, float, o.position().x, auto p = o.position(); p.x = v; o.SetPosition(p))
PROPERTY(PositionY, Transform, float, o.position().y, auto p = o.position(); p.y = v; o.SetPosition(p))
PROPERTY(PositionZ, Transform, float, o.position().z, auto p = o.position(); p.z = v; o.SetPosition(p))
PROPERTY(LocalPosition, Transform, Vector3, o.localPosition(), o.SetLocalPosition(v))
PROPERTY(LocalX, Transform, float, o.localPosition().x, auto p = o.localPosition(); p.x = v; o.SetLocalPosition(p))
PROPERTY(LocalY, Transform, float, o.localPosition().y, auto p = o.localPosition(); p.y = v; o.SetLocalPosition(p))
PROPERTY(LocalZ, Transform, float, o.localPosition().z, auto p = o.localPosition(); p.z = v; o.SetLocalPosition(p))
PROPERTY(Rotation, Transform, Quaternion, o.rotation(), o.SetRotation(v))
PROPERTY(LocalRotation, Transform, Quaternion, o.localRotation(), o.SetLocalRotation(v))
PROPERTY(LocalScaleP, Transform, Vector3, o.localScale(), o.SetLocalScale(v))
PROPERTY(Alpha, CanvasGroup, float, o.alpha, o.alpha = v)
PROPERTY(GraphicColor, Graphic, Color, o.color, o.color = v)
PROPERTY(OffsetMinP, RectTransform, Vector2, GetOffsetMin(o), SetOffsetMin(o, v))
PROPERTY(OffsetMaxP, RectTransform, Vector2, GetOffsetMax(o), SetOffsetMax(o, v))
PROPERTY(Anchored, RectTransform, Vector2, o.anchoredPosition, o.anchoredPosition = v)
PROPERTY(AnchoredX, RectTransform, float, o.anchoredPosition.x, o.anchoredPosition.x = v)
PROPERTY(AnchoredY, RectTransform, float, o.anchoredPosition.y, o.anchoredPosition.y = v)
#undef PROPERTY

static_assert(sizeof(PropertyTween<Transform, Vector3, LocalPositionGet, LocalPositionSet>) <= 128,
              "a move fills two cache lines at most");

// Swings around the rotation the object had at the start instead of heading for an end value.
struct ShakeRotationTween final : detail::TweenCore {
    Transform* object = nullptr;
    Quaternion start;
    Vector3 strength;
    int vibrato = 10;
    bool fadeOut = true;

    // With zero strength the rotation is neither read nor written, so the tween only takes up time
    // and leaves other changes to the rotation alone.
    bool Still() const { return strength == Vector3::Zero(); }
    void Begin() override {
        if (!Still()) start = object->localRotation();
    }
    void Apply(float e) override {
        if (Still()) return;
        // Puts the exact start rotation back. The sine need not be at zero here: vibrato 10 over
        // 0.33 seconds makes 3.3 swings.
        if (e >= 1.0f) {
            object->SetLocalRotation(start);
            return;
        }
        // `vibrato` counts full swings per second: 10 over 0.5 seconds gives 5 swings while e goes
        // from 0 to 1.
        float swing = std::sin(2.0f * Mathf::Pi * float(vibrato) * float(duration) * e);
        // The fade is linear, so at e = 0.25 three quarters of the strength are left.
        float amplitude = fadeOut ? 1.0f - e : 1.0f;
        // Worked out from `start` rather than the current rotation, so the steps do not add up.
        object->SetLocalRotation(start * Quaternion::Euler(strength * (swing * amplitude)));
    }
};

}  // namespace

Tween Move(Transform* t, Vector3 to, float d, bool s) { return make<PositionGet, PositionSet>(t, to, d, s); }
Tween MoveX(Transform* t, float to, float d, bool s) { return make<PositionXGet, PositionXSet>(t, to, d, s); }
Tween MoveY(Transform* t, float to, float d, bool s) { return make<PositionYGet, PositionYSet>(t, to, d, s); }
Tween MoveZ(Transform* t, float to, float d, bool s) { return make<PositionZGet, PositionZSet>(t, to, d, s); }
Tween LocalMove(Transform* t, Vector3 to, float d, bool s) { return make<LocalPositionGet, LocalPositionSet>(t, to, d, s); }
Tween LocalMoveX(Transform* t, float to, float d, bool s) { return make<LocalXGet, LocalXSet>(t, to, d, s); }
Tween LocalMoveY(Transform* t, float to, float d, bool s) { return make<LocalYGet, LocalYSet>(t, to, d, s); }
Tween LocalMoveZ(Transform* t, float to, float d, bool s) { return make<LocalZGet, LocalZSet>(t, to, d, s); }

// The angles become a quaternion when the tween is made; the steps then blend orientations, not
// single angles.
Tween Rotate(Transform* t, Vector3 e, float d) { return make<RotationGet, RotationSet>(t, Quaternion::Euler(e), d); }
Tween LocalRotate(Transform* t, Vector3 e, float d) {
    return make<LocalRotationGet, LocalRotationSet>(t, Quaternion::Euler(e), d);
}

Tween LocalScale(Transform* t, Vector3 to, float d) { return make<LocalScalePGet, LocalScalePSet>(t, to, d); }
Tween LocalScale(Transform* t, float to, float d) { return LocalScale(t, Vector3{to, to, to}, d); }

// Fills its core by hand, since there is no getter, setter or end value for `make` to work with.
Tween ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    (void)randomness;
    if (t == nullptr) return Tween();
    auto core = std::shared_ptr<ShakeRotationTween>(new ShakeRotationTween());
    core->object = t;
    core->strength = strength;
    // At 0 the sine stays 0, so the object is held at its start rotation.
    core->vibrato = std::max(0, vibrato);
    core->fadeOut = fadeOut;
    core->duration = std::max(0.0f, duration);
    // Replaces the default ease, which would make the swings fast at first and slow later.
    core->ease = Ease::Linear;
    core->target = t;
    core->link = t->Token();
    return detail::Start(core);
}

// Like the scale and offset tweens, these leave snapping off.
Tween Fade(CanvasGroup* g, float to, float d) { return make<AlphaGet, AlphaSet>(g, to, d); }
Tween Tint(Graphic* g, Color to, float d) { return make<GraphicColorGet, GraphicColorSet>(g, to, d); }

Tween OffsetMin(RectTransform* r, Vector2 to, float d) { return make<OffsetMinPGet, OffsetMinPSet>(r, to, d); }
Tween OffsetMax(RectTransform* r, Vector2 to, float d) { return make<OffsetMaxPGet, OffsetMaxPSet>(r, to, d); }
Tween AnchorPos(RectTransform* r, Vector2 to, float d, bool s) { return make<AnchoredGet, AnchoredSet>(r, to, d, s); }
Tween AnchorPosX(RectTransform* r, float to, float d, bool s) { return make<AnchoredXGet, AnchoredXSet>(r, to, d, s); }
Tween AnchorPosY(RectTransform* r, float to, float d, bool s) { return make<AnchoredYGet, AnchoredYSet>(r, to, d, s); }

// The offset properties go through these four functions because RectTransform offers its offsets
// as methods, unlike the plain field anchoredPosition.
Vector2 GetOffsetMin(const RectTransform& r) { return r.offsetMin(); }
Vector2 GetOffsetMax(const RectTransform& r) { return r.offsetMax(); }
void SetOffsetMin(RectTransform& r, Vector2 offset) { r.SetOffsetMin(offset); }
void SetOffsetMax(RectTransform& r, Vector2 offset) { r.SetOffsetMax(offset); }

}  // namespace Engine::Tweens
