#pragma once
// The level's single camera rig in "LevelScene". The object carrying it is the pivot, which
// slides over the level at the height of the tile beneath it; `CameraSpringHolder` under it
// is tilted about its x axis and the `Camera` under the holder looks at the pivot. The
// player pans (with inertia) and zooms; everything else goes through the static operations.
#include "actors/LevelPointer.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"

namespace Game::Level {

class LevelCamera : public Engine::Component {
public:
    static void RegisterType();

    Engine::Handle<Engine::Camera> Camera;
    Engine::Handle<Engine::Transform> CameraSpringHolder;
    float SkewAngleDefault = 50.0f;
    float SkewAngleDragging = 65.0f;
    float SkewDelayDefault = 0.0f;
    float SkewDelayDragging = 1.0f;
    float SkewDurationDefault = 1.0f;
    float SkewDurationDragging = 1.0f;
    float DragDeceleration = 1.0f;

    static constexpr float ZOOM_MIN = 8.0f;
    static constexpr float ZOOM_MAX = 14.0f;
    static constexpr float DRAG_SPEED = 18.0f;
    static constexpr int DRAG_TILE_NEAR_BORDERS = 0;
    static constexpr float DEFAULT_MOVE_SPEED = 10.0f;
    static constexpr float MAX_DRAG_SPEED = 2000.0f;

    // ---- the rig as the rest of the level reaches it
    static LevelCamera* Instance() { return _instance.Get(); }
    static void Reset();
    static void SetCameraLock(bool locked);
    static bool IsCameraLocked();
    static void SetCameraSkewMode(bool skewModeEnabled, bool immediately);
    static float GetFocusTime(Engine::Vector3 position);
    static void FocusOn(Engine::Vector3 position, float time);
    static void ShakeCamera();
    static Engine::Transform* GetCameraTransform();
    static void SetMouseButtonDown();
    static void StartCinematics(Engine::Vector3 pos);
    static void DEBUG_SetCameraRotation(float rot);
    static void DEBUG_SetCameraSkew(float pos);
    static float DEBUG_GetCameraSkew();

    // ---- the sums behind the input, exposed for their tests
    // World translation of the pivot for a pan of `viewportDelta` (press minus target, in
    // fractions of the screen), with the pivot turned by `pivotYawDegrees` and the camera
    // `cameraDistance` from the rig.
    static Engine::Vector3 PanTranslation(Engine::Vector2 viewportDelta, float pivotYawDegrees, float cameraDistance);
    // Inertia on release: the last frame's travel over the frame time (at most 0.01 s counts),
    // capped at MAX_DRAG_SPEED px/s.
    static Engine::Vector3 ReleaseSpeed(Engine::Vector3 pointer, Engine::Vector3 dragOrigin, float frameTime);

    bool IsSkewModeEnabled() const { return _skewModeEnabled; }
    bool IsDragging() const { return _isDragging; }
    bool IsZooming() const { return _isZooming; }
    Engine::Vector3 DragSpeed() const { return _dragSpeed; }
    Engine::Vector3 DragOrigin() const { return _dragOrigin; }
    // A zoom step: positive closer; false when refused.
    bool ZoomCamera(float zoomDistance);
    float CameraDistance() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Control();
    void RefreshOutsideBorders();
    void OnCimematicsComplete();
    void PanTo(Engine::Vector3 target);

    static inline Engine::Handle<LevelCamera> _instance;

    bool _isCameraLocked = false;
    bool _skewModeEnabled = false;
    Engine::Sequence _skewModeSequence;
    Engine::Sequence _cinematicsSequence;
    Engine::Vector3 _cinematicsCameraLocalPosition;
    int _tileX = -1;
    int _tileY = -1;
    float _tileHeight = 0.0f;
    bool _isDragging = false;
    Engine::Vector3 _dragOrigin;
    Engine::Vector3 _dragSpeed;
    bool _isZooming = false;
    bool _isTouchedWithTwoFingers = false;
    float _zoomOriginDistance = 0.0f;
    Engine::Tween _cameraFocusTween;
    LevelPointer _pointer;
};

}  // namespace Game::Level
