#pragma once
// A free strategy camera rig a scene may carry: one finger pans `CameraPanGO`, two fingers
// pinch the distance of `MainCamera` along its local z, the field of view and the tilt of
// `CameraAngleGO` follow the distance, and Q/E turn the rig by `AngleStep` over
// `RotationTime`. Independent of the level camera; it reads the input directly.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/scene/Curve.h"

namespace Game::Level {

class RtsPlayerCamera : public Engine::Component {
public:
    static void RegisterType();

    bool EditorUpdate = false;
    bool UseTouches = false;
    Engine::Handle<Engine::GameObject> CameraRootGO;
    Engine::Handle<Engine::Transform> CameraPanGO;
    Engine::Handle<Engine::Transform> CameraAngleGO;
    Engine::Handle<Engine::Camera> MainCamera;
    float ScrollSpeed = 10.0f;
    float ScrollSmoothPower = 10.0f;
    float ScrollSpeedDistanceZoomKoef = 5.0f;
    bool UseOrthoCamera = false;
    float OrthoCameraSize = 5.0f;
    float OrthoAngle = 90.0f;
    float OrthoZoomPower = 0.0f;
    Engine::Vector2 OrthoSizeMinMax{5.0f, 15.0f};
    float OrthoCameraSizeStep = 2.5f;
    bool UseDynamicFov = true;
    Engine::Vector2 FovMinMax{60.0f, 30.0f};
    bool UseDynamicAngle = true;
    float Angle = 35.0f;
    Engine::Vector2 AngleMinMax{60.0f, 35.0f};
    bool UseAngleRotation = true;
    float AngleStep = 90.0f;
    int AngleStepsPointer = 0;
    float RotationTime = 1.0f;
    // Flat at both ends: a smoothstep from 0 to 1.
    Engine::Curve RotationCurve{{{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}};
    float Distance = -10.0f;
    Engine::Vector2 CameraMinMaxDistance{10.0f, 50.0f};
    float CameraDistanceStep = 10.0f;
    float CameraDistanceSmoothPower = 10.0f;

    // Pan target for a finger `offset` (fractions of the screen) from a pan start `start`,
    // with the camera at local z `cameraLocalZ`: faster the farther the camera is.
    Engine::Vector3 PanTarget(Engine::Vector3 start, Engine::Vector3 offset, float cameraLocalZ) const;
    // Distance target of a pinch that changed the finger spacing by `spread` px from a
    // pinch that began at `startDistance`: 720 px reaches the far (or the near) distance.
    float PinchDistance(float startDistance, float spread) const;
    // 0 at the near distance, 1 at the far one.
    float ZoomConstant(float cameraLocalZ) const;

    // Lays the rig out (when all four scene objects are present); the level editor's tool.
    void InitCamera();
    void HandlePlayerCamera() { HandlePlayerCamera_Perspective(); }
    void HandlePlayerCamera_Perspective();

    Engine::Vector3 FinalLocalPosition() const { return PlayerCameraFinalLocalPosition; }
    float FinalDistance() const { return FinalCameraDistance; }
    bool IsRotating() const { return HoldRotation; }

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Routine RotateCamera();

    Engine::Vector3 PlayerCameraInputScreenPosition;
    Engine::Vector3 PlayerCameraActualScreenPosition;
    Engine::Vector3 PlayerCameraLastScreenPosition;
    Engine::Vector3 PlayerCameraGoStartPosition;
    Engine::Vector3 ResolutionCorrectKoef{1.0f, 1.0f, 1.0f};
    Engine::Vector3 PlayerCameraOffsetCorrected;
    Engine::Vector3 PlayerCameraFinalLocalPosition;
    float FinalCameraDistance = 0.0f;
    float PlayerCameraZoomLerpConstant = 0.0f;
    float PlayerCameraFinalFov = 30.0f;
    float PlayerCameraFinalAngle = 45.0f;
    bool HoldRotation = false;
    Engine::Vector3 StoredActualRotation;
    Engine::Vector3 FinalRotation;
    Engine::Vector2 TouchCompensation;
    float StartTouchDistance = 0.0f;
    float ActualTouchDistance = 0.0f;
    float ActualCameraFinalDistance = 0.0f;
};

}  // namespace Game::Level
