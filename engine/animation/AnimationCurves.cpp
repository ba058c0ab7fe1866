/*
 * Writes the values of a set of curves at one moment into an object and its descendants.
 * SampleCurves resolves each binding's path from the root, then sends the value to the transform,
 * a colour, a RectTransform or the active flag. Rotation is the exception: its angles are
 * collected during the pass and written in a second loop at the end. A binding with no target is
 * skipped with a warning, and the rest still apply.
 */
#include <array>
#include <cstddef>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/animation/AnimationData.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine::detail {
namespace {

// A flag keeps each key's value until the next key, whatever the tangents say.
float SteppedValue(const Curve& curve, float time) {
    // Without keys the result is 0, which the caller reads as switched off.
    if (curve.keys.empty()) return 0;
    float value = curve.keys.front().value;
    // Relies on keys sorted by time. With 1 at time 0 and 0 at time 2, a time of 1.9 gives 1 and a
    // time of 2 gives 0; a time before the first key gives the first key's value.
    for (const Keyframe& k : curve.keys) {
        if (k.time > time) break;
        value = k.value;
    }
    return value;
}

// Euler angles are gathered per object and set at once: a rotation read back as angles may
// come out as another, equal triple, which would spoil the axes set one by one.
struct EulerPose {
    GameObject* object = nullptr;
    // Marks the axes that have a curve, since an angle of 0 is a valid value and cannot mean
    // unset.
    std::array<bool, 3> set{};
    Vector3 angles;
};

void SetAxis(Vector3& v, int axis, float value) { (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value; }
void SetAxis(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }
void SetChannel(Color& c, int channel, float value) {
    (channel == 0 ? c.r : channel == 1 ? c.g : channel == 2 ? c.b : c.a) = value;
}

}  // namespace

void SampleCurves(GameObject& root, const std::vector<AnimationCurveBinding>& curves, float time,
                  const std::string& clip, const std::string& owner, std::set<std::string>& warned) {
    // The set belongs to the caller and outlives this call, so a missing target is not reported
    // every frame. The key leaves out the clip: a second clip sharing the set stays silent about
    // the same gap.
    auto warnOnce = [&](const std::string& key, const std::string& what) {
        if (warned.insert(key).second)
            Log::Warning("Animation clip '" + clip + "' on '" + owner + "': " + what);
    };
    Handle<GameObject> alive(&root);
    std::vector<EulerPose> eulers;
    // A pose held still writes no transform: every write makes the ray casts refit.
    for (const AnimationCurveBinding& b : curves) {
        // Checked for each curve because switching an object on or off below can run code that
        // destroys the root.
        if (!alive) return;
        GameObject* target = &root;
        if (!b.path.empty()) {
            Transform* found = root.transform()->Find(b.path);
            if (!found) {
                warnOnce(b.path, "no object at path '" + b.path + "'");
                continue;
            }
            target = found->gameObject();
        }
        Transform* t = target->transform();
        // The range tests below need the enum to run position, Euler, scale, colour, anchored
        // position, size. LocalEulerY minus LocalEulerX is 1, the y axis. Active is handled before
        // them, so its own place does not matter.
        const int p = static_cast<int>(b.property);
        const std::string where = b.path.empty() ? "its object" : "'" + b.path + "'";
        if (b.property == AnimatedProperty::Active) {
            bool on = SteppedValue(b.keys, time) > 0.5f;
            if (target->activeSelf() != on) target->SetActive(on);
            continue;
        }
        const float value = b.keys.Evaluate(time);
        if (p <= static_cast<int>(AnimatedProperty::LocalPositionZ)) {
            Vector3 v = t->localPosition();
            SetAxis(v, p - static_cast<int>(AnimatedProperty::LocalPositionX), value);
            if (v != t->localPosition()) t->SetLocalPosition(v);
        } else if (p <= static_cast<int>(AnimatedProperty::LocalEulerZ)) {
            EulerPose* pose = nullptr;
            for (EulerPose& e : eulers)
                if (e.object == target) pose = &e;
            if (!pose) pose = &eulers.emplace_back(EulerPose{target, {}, {}});
            int axis = p - static_cast<int>(AnimatedProperty::LocalEulerX);
            pose->set[std::size_t(axis)] = true;
            SetAxis(pose->angles, axis, value);
        } else if (p <= static_cast<int>(AnimatedProperty::LocalScaleZ)) {
            Vector3 v = t->localScale();
            SetAxis(v, p - static_cast<int>(AnimatedProperty::LocalScaleX), value);
            if (v != t->localScale()) t->SetLocalScale(v);
        } else if (p <= static_cast<int>(AnimatedProperty::ColorA)) {
            int channel = p - static_cast<int>(AnimatedProperty::ColorR);
            // A Graphic takes precedence over a Renderer when an object has both.
            if (auto* graphic = target->GetComponent<Graphic>()) {
                SetChannel(graphic->color, channel, value);
            } else if (auto* renderer = target->GetComponent<Renderer>(); renderer && renderer->sharedMaterial()) {
                auto material = renderer->material();
                // One channel is replaced and the others are kept. Without a "_Color" property
                // they start from white, so an alpha of 0.5 gives white at half alpha.
                Color c = material->HasProperty("_Color") ? material->GetColor("_Color") : Color::White();
                SetChannel(c, channel, value);
                material->SetColor("_Color", c);
            } else {
                // The suffix keeps this apart from the missing-path and missing-rect warnings,
                // while the four colour channels share one.
                warnOnce(b.path + "#color", where + " has no Graphic or material to colour");
            }
        } else if (auto* rect = target->GetComponent<RectTransform>()) {
            if (p <= static_cast<int>(AnimatedProperty::AnchoredPositionY))
                SetAxis(rect->anchoredPosition, p - static_cast<int>(AnimatedProperty::AnchoredPositionX), value);
            else
                SetAxis(rect->sizeDelta, p - static_cast<int>(AnimatedProperty::SizeDeltaX), value);
        } else {
            warnOnce(b.path + "#rect", where + " has no RectTransform");
        }
    }
    if (!alive) return;
    for (const EulerPose& e : eulers) {
        Transform* t = e.object->transform();
        // Axes without a curve keep their present angle: a y curve at 90 on an object at (10, 0,
        // 0) gives (10, 90, 0).
        Vector3 angles = t->localEulerAngles();
        for (int axis = 0; axis < 3; ++axis)
            if (e.set[std::size_t(axis)]) SetAxis(angles, axis, axis == 0 ? e.angles.x : axis == 1 ? e.angles.y : e.angles.z);
        if (angles != t->localEulerAngles()) t->SetLocalEulerAngles(angles);
    }
}

}  // namespace Engine::detail
