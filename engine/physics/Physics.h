#pragma once
// Ray casts against the colliders of every loaded scene. Only enabled colliders on active
// objects count, and only on layers in the mask. A ray that starts inside a collider does
// not hit that collider. The world refreshes its cached poses at the first query after any
// transform or collider changed, so a query always sees the scene as it is now.
#include <limits>
#include <vector>

#include "engine/physics/Ray.h"

namespace Engine {

class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr int AllLayers = ~0;
    // What a ray cast sees unless told otherwise: every layer but "Ignore Raycast".
    static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The nearest hit within maxDistance; false (hit untouched) when there is none.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers) {
        return Raycast(Ray(origin, direction), hit, maxDistance, layerMask);
    }
    // True when anything is hit.
    static bool Raycast(const Ray& ray, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers) {
        RaycastHit ignored;
        return Raycast(ray, ignored, maxDistance, layerMask);
    }
    // Every hit within maxDistance, nearest first (equal distances in the order the colliders
    // were enabled).
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                              int layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                                              int layerMask = DefaultRaycastLayers) {
        return RaycastAll(Ray(origin, direction), maxDistance, layerMask);
    }

    // Colliders the world counts now (tests).
    static int ColliderCount();
};

// The colliders counted now, their cached shapes and the bounding-volume tree over them.
class PhysicsWorld {
public:
    static void Add(Collider* collider);
    static void Remove(Collider* collider);
    static void MarkStale();
};

}  // namespace Engine
