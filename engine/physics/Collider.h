#pragma once
// Colliders as data for ray casts: a box or a sphere in the object's local space, counted
// only while enabled on an active object. The object's layer picks the masks that see it.
// Hits use the whole world transform, so rotated, scaled and parented colliders work.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace Engine {

// A collider's shape in world space, as the ray-cast world caches it.
struct ColliderShape {
    enum class Kind { Box, Sphere };
    Kind kind = Kind::Box;
    // Box: world-to-local as the rows of an affine 3x4 matrix, and the local half size
    // around the local centre. `degenerate` marks a transform that cannot be inverted.
    float worldToLocal[12] = {};
    float localToWorld[12] = {};
    Vector3 localCenter;
    Vector3 halfSize;
    bool degenerate = false;
    // Sphere: world centre and radius.
    Vector3 center;
    float radius = 0.0f;
    // World-space bounding box.
    Vector3 boundsMin, boundsMax;
};

class Collider : public Component {
public:
    ~Collider() override;

    Vector3 center() const { return _center; }
    void SetCenter(Vector3 center);

    // The world-space shape now (also what the ray-cast world caches at its refresh).
    virtual ColliderShape WorldShape() const = 0;

protected:
    Collider() = default;
    // Marks the ray-cast world stale after a change of shape.
    void ShapeChanged();

    Vector3 _center;

private:
    void OnEnable() final;
    void OnDisable() final;

    friend class PhysicsWorld;
    friend void RegisterSceneDataComponentTypes();
    int _worldIndex = -1;  // place in the ray-cast world; -1 when not counted
};

class BoxCollider final : public Collider {
public:
    Vector3 size() const { return _size; }
    void SetSize(Vector3 size);

    ColliderShape WorldShape() const override;
    std::string TypeName() const override { return "BoxCollider"; }

private:
    friend void RegisterSceneDataComponentTypes();
    Vector3 _size = Vector3::One();
};

// The radius scales with the largest axis of the object's scale.
class SphereCollider final : public Collider {
public:
    float radius() const { return _radius; }
    void SetRadius(float radius);

    ColliderShape WorldShape() const override;
    std::string TypeName() const override { return "SphereCollider"; }

private:
    friend void RegisterSceneDataComponentTypes();
    float _radius = 0.5f;
};

}  // namespace Engine
