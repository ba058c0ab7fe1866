#pragma once
// A ray with a unit direction, and what a ray cast reports about a hit.
#include "engine/Math.h"

namespace Engine {

class Collider;
class GameObject;
class Transform;

struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::Forward();  // unit length

    Ray() = default;
    // The direction is normalised; a zero direction stays zero (such a ray hits nothing).
    Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.Normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Valid for the frame it was made in: it points at the collider, it does not keep it alive.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;   // unit, facing the ray's side of the surface
    float distance = 0.0f;
    Collider* collider = nullptr;

    Transform* transform() const;
    GameObject* gameObject() const;
};

}  // namespace Engine
