/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen space,
 * and into rays for picking. Viewport coordinates run from 0 to 1 across the camera's rectangle,
 * screen coordinates are pixels of the target, and z carries the depth along the camera's local z
 * axis through both. Conversions between world and screen chain through the viewport step, which
 * takes the size of the view from HalfExtents.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace Engine {
namespace {

std::vector<Camera*>& cameras() {
    static std::vector<Camera*> list;
    return list;
}

}  // namespace

Camera* Camera::main() {
    // The list is in order of enabling, so among several tagged cameras the one enabled first
    // wins.
    for (Camera* c : cameras())
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

// This is the live list: enabling or disabling a camera while walking it invalidates the
// iteration.
const std::vector<Camera*>& Camera::allCameras() { return cameras(); }

void Camera::OnEnable() {
    if (_listed) return;
    cameras().push_back(this);
    _listed = true;
}

// Takes the pointer off the list if it is still there, so the list never outlives its cameras.
Camera::~Camera() { OnDisable(); }

void Camera::OnDisable() {
    if (!_listed) return;
    std::erase(cameras(), this);
    _listed = false;
}

Rect Camera::pixelRect() const {
    float w = targetTexture ? static_cast<float>(targetTexture->width) : static_cast<float>(Device::ScreenWidth());
    float h = targetTexture ? static_cast<float>(targetTexture->height) : static_cast<float>(Device::ScreenHeight());
    // The viewport is clipped to the target, as a renderer would draw it.
    float x0 = Mathf::Clamp01(rect.x), y0 = Mathf::Clamp01(rect.y);
    float x1 = Mathf::Clamp01(rect.x + rect.width), y1 = Mathf::Clamp01(rect.y + rect.height);
    // The edges are clamped, not the size: x = -0.25 with width 1 leaves 0 to 0.75, or 600 of 800
    // pixels. A rectangle wholly outside the target gets size 0.
    return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

int Camera::pixelWidth() const { return Mathf::RoundToInt(pixelRect().width); }
int Camera::pixelHeight() const { return Mathf::RoundToInt(pixelRect().height); }

float Camera::aspect() const {
    // A positive stored aspect wins over the viewport's own; an empty viewport falls back to 1
    // instead of dividing by 0.
    if (_aspect > 0.0f) return _aspect;
    Rect r = pixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Vector2 Camera::HalfExtents() const {
    // Orthographic extents are in world units, perspective ones are per unit of depth: a field of
    // view of 90 degrees gives tan(45) = 1, so 10 units at depth 10.
    float halfHeight = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    return {halfHeight * aspect(), halfHeight};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform* t = transform();
    Vector3 v = Quaternion::Inverse(t->rotation()) * (world - t->position());
    Vector2 half = HalfExtents();
    // Perspective divides by the depth; a point on the camera plane goes to infinity.
    float scale = orthographic ? 1.0f : v.z;
    // With half extents of 1 in perspective, camera-space (5, 0, 10) maps to x = 0.5 + 0.5 * 5 /
    // 10 = 0.75. Behind the camera z is negative and x and y come out mirrored.
    return {0.5f + 0.5f * v.x / (half.x * scale), 0.5f + 0.5f * v.y / (half.y * scale), v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Transform* t = transform();
    Vector2 half = HalfExtents();
    float scale = orthographic ? 1.0f : viewport.z;
    // Undoes the step above: 0.75 at depth 10 gives (1.5 - 1) * 1 * 10 = 5. In perspective a depth
    // of 0 collapses every point onto the camera's position.
    Vector3 v{(viewport.x * 2.0f - 1.0f) * half.x * scale, (viewport.y * 2.0f - 1.0f) * half.y * scale, viewport.z};
    return t->position() + t->rotation() * v;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    Rect r = pixelRect();
    return {r.width != 0.0f ? (screen.x - r.x) / r.width : 0.0f, r.height != 0.0f ? (screen.y - r.y) / r.height : 0.0f,
            screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    // The ray starts on the near plane, so hit distances are measured from there and not from the
    // camera.
    Vector3 start = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    if (orthographic) return Ray(start, transform()->forward());
    // Aiming from the camera's position through the point at depth 1 gives the direction whatever
    // the near plane is; Ray normalises it.
    return Ray(start, ViewportToWorldPoint({viewport.x, viewport.y, 1.0f}) - transform()->position());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

}  // namespace Engine
