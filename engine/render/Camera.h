#pragma once
// A camera as data: projection settings, the viewport rectangle it draws into, an optional
// render texture it draws into instead of the screen, and the conversions between world,
// screen (pixels, origin bottom-left) and viewport (0..1 over the camera's rectangle) points.
// Screen and viewport points carry in z the distance in front of the camera along its forward
// axis (negative behind it). Only the camera's position and rotation count, never its scale.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/physics/Ray.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

class Camera : public Component {
public:
    bool orthographic = false;
    float fieldOfView = 60.0f;      // vertical, degrees
    float orthographicSize = 5.0f;  // half the view's height, world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Normalised over the target: (0, 0, 1, 1) is all of it.
    Rect rect{0, 0, 1, 1};
    float depth = 0.0f;  // cameras draw in rising depth
    int cullingMask = ~0;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
    // Null: the camera draws to the screen.
    std::shared_ptr<RenderTexture> targetTexture;

    ~Camera() override;

    // The first enabled camera on an active object tagged "MainCamera", in the order they were
    // enabled; null when there is none.
    static Camera* main();
    // Enabled cameras on active objects, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    // The rectangle in pixels of the target (the render texture, else the screen).
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // Width over height of the pixel rectangle, unless set.
    float aspect() const;
    void SetAspect(float aspect) { _aspect = aspect; }
    void ResetAspect() { _aspect = 0.0f; }

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    // (x, y) on the screen and z the distance in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near plane through the point (z is ignored); along the view for orthographic.
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ScreenPointToRay(Vector2 screen) const { return ScreenPointToRay(Vector3{screen.x, screen.y, 0}); }
    Ray ViewportPointToRay(Vector3 viewport) const;

    std::string TypeName() const override { return "Camera"; }

private:
    void OnEnable() final;
    void OnDisable() final;

    // The half extents of the view at distance 1 (perspective) or at any distance (orthographic).
    Vector2 HalfExtents() const;

    float _aspect = 0.0f;  // 0: from the pixel rectangle
    bool _listed = false;
};

}  // namespace Engine
