/*
 * Turns box and sphere components into world-space shapes for ray casts, and keeps the ray-cast
 * world's membership in line with their enabled state. Enabling adds a collider to the world;
 * disabling or destroying takes it out. A setter stores the new value and marks the world stale,
 * and WorldShape reads the transform when the world next refreshes. Each shape carries bounds for
 * the tree along with the exact data for the hit test.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Ray.h"

namespace Engine {

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }
GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

namespace {

// Rows of the affine part of a column-major matrix.
void AffineRows(const Matrix4& m, float out[12]) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) out[r * 4 + c] = m.At(r, c);
}

// Inverts an affine 3x4 matrix; false when its linear part is (nearly) singular.
bool InvertAffine(const float m[12], float out[12]) {
    // The inverse is the transposed cofactor matrix over the determinant. On failure nothing is
    // written to out, and out must not overlap m, whose translation is still read while out is
    // being filled.
    const float a = m[0], b = m[1], c = m[2], d = m[4], e = m[5], f = m[6], g = m[8], h = m[9], i = m[10];
    const float c00 = e * i - f * h, c01 = -(d * i - f * g), c02 = d * h - e * g;
    const float det = a * c00 + b * c01 + c * c02;
    // Relative to the scale of the matrix, so tiny but valid objects still invert.
    float scale = 0.0f;
    for (int k : {0, 1, 2, 4, 5, 6, 8, 9, 10}) scale = std::max(scale, std::fabs(m[k]));
    // A uniform scale of 0.001 gives a determinant of 1e-9 against a limit of 1e-21, so it
    // inverts; a scale of 0 on one axis gives 0 and fails.
    if (scale == 0.0f || std::fabs(det) <= 1e-12f * scale * scale * scale) return false;
    const float inv = 1.0f / det;
    float r[9] = {c00 * inv, -(b * i - c * h) * inv, (b * f - c * e) * inv,
                  c01 * inv, (a * i - c * g) * inv,  -(a * f - c * d) * inv,
                  c02 * inv, -(a * h - b * g) * inv, (a * e - b * d) * inv};
    for (int row = 0; row < 3; ++row) {
        out[row * 4 + 0] = r[row * 3 + 0];
        out[row * 4 + 1] = r[row * 3 + 1];
        out[row * 4 + 2] = r[row * 3 + 2];
        // The old translation goes through the inverse linear part and is negated: scale 2 with
        // offset 6 inverts to 0.5 * x - 3.
        out[row * 4 + 3] = -(r[row * 3 + 0] * m[3] + r[row * 3 + 1] * m[7] + r[row * 3 + 2] * m[11]);
    }
    return true;
}

}  // namespace

void Collider::SetCenter(Vector3 center) {
    _center = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    // A collider outside the world needs no mark, because Add marks the world stale when it joins.
    if (_worldIndex >= 0) PhysicsWorld::MarkStale();
}

void Collider::OnEnable() { PhysicsWorld::Add(this); }
void Collider::OnDisable() { PhysicsWorld::Remove(this); }

// Does nothing after OnDisable has run, since Remove skips a collider without a place; otherwise
// it keeps the world from holding a dangling pointer.
Collider::~Collider() { PhysicsWorld::Remove(this); }

void BoxCollider::SetSize(Vector3 size) {
    _size = size;
    ShapeChanged();
}

ColliderShape BoxCollider::WorldShape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    AffineRows(transform()->localToWorldMatrix(), s.localToWorld);
    s.localCenter = _center;
    s.halfSize = {std::fabs(_size.x) * 0.5f, std::fabs(_size.y) * 0.5f, std::fabs(_size.z) * 0.5f};
    s.degenerate = !InvertAffine(s.localToWorld, s.worldToLocal);
    const float* m = s.localToWorld;
    const float h[3] = {s.halfSize.x, s.halfSize.y, s.halfSize.z};
    const float c[3] = {_center.x, _center.y, _center.z};
    float mid[3], ext[3];
    for (int r = 0; r < 3; ++r) {
        mid[r] = m[r * 4 + 3];
        ext[r] = 0.0f;
        for (int k = 0; k < 3; ++k) {
            mid[r] += m[r * 4 + k] * c[k];
            // Absolute matrix entries give the reach of the turned box along a world axis: a unit
            // cube turned 45 degrees about z reaches 0.707 * 0.5 + 0.707 * 0.5 = 0.707 along x.
            ext[r] += std::fabs(m[r * 4 + k]) * h[k];
        }
    }
    s.boundsMin = {mid[0] - ext[0], mid[1] - ext[1], mid[2] - ext[2]};
    s.boundsMax = {mid[0] + ext[0], mid[1] + ext[1], mid[2] + ext[2]};
    return s;
}

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

ColliderShape SphereCollider::WorldShape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = transform()->TransformPoint(_center);
    Vector3 scale = transform()->lossyScale();
    // Radius 0.5 under scale (1, -3, 2) becomes 1.5; the absolute values keep a mirrored object's
    // radius positive.
    s.radius = std::fabs(_radius) * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    Vector3 r{s.radius, s.radius, s.radius};
    s.boundsMin = s.center - r;
    s.boundsMax = s.center + r;
    return s;
}

}  // namespace Engine
