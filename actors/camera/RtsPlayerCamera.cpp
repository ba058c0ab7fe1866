/*
 * Turns touches, or the pointer, into a target pan position and a target camera distance, and
 * eases the real transforms towards them each frame. A press stores the starting points, and while
 * it is held the targets are recomputed from those starting points, not from the previous frame.
 * Because input writes only targets, the view keeps gliding after release. RotateCamera runs
 * beside this as a routine and shares the pan target and the stored angles with it, guarded by
 * HoldRotation. With the orthographic option on, Update steers nothing.
 */
#include "actors/camera/RtsPlayerCamera.h"

#include <cmath>
#include <string>

#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/scene/ComponentRegistration.h"

namespace Game::Level {

namespace {

// The rig's chatter goes to the information log: error lines are uploaded.
void Note(const std::string& line) { Engine::Log::Info(line); }

Engine::Vector3 To3(Engine::Vector2 v) { return {v.x, v.y, 0.0f}; }

bool Ending(const Engine::Touch& t) {
    return t.phase == Engine::TouchPhase::Ended || t.phase == Engine::TouchPhase::Canceled;
}

float Reciprocal(int pixels) { return pixels > 0 ? 1.0f / static_cast<float>(pixels) : 1.0f; }

}  // namespace

// The camera sits at negative local z. With limits 5 and 20, z = -5 gives 0, z = -20 gives 1 and z
// = -10 gives 5 / 15, about 0.33. The result is not clamped, and equal limits give 0.
float RtsPlayerCamera::ZoomConstant(float cameraLocalZ) const {
    const float nearDistance = CameraMinMaxDistance.x;
    const float range = CameraMinMaxDistance.y - nearDistance;
    return range != 0.0f ? -(cameraLocalZ + nearDistance) / range : 0.0f;
}

// The pan target goes against the finger, scaled by the zoom. With a speed of 10, a zoom
// coefficient of 1 and a zoom constant of 0.5, an offset of 0.1 moves the target by 0.1 * 15 =
// 1.5.
Engine::Vector3 RtsPlayerCamera::PanTarget(Engine::Vector3 start, Engine::Vector3 offset, float cameraLocalZ) const {
    return start - offset * (ScrollSpeed * (1.0f + ZoomConstant(cameraLocalZ) * ScrollSpeedDistanceZoomKoef));
}

// A change of 720 pixels covers the whole way from the starting distance to a limit. From 10 with
// limits 5 and 20, a spread of 360 gives 15 and one of -360 gives 7.5.
float RtsPlayerCamera::PinchDistance(float startDistance, float spread) const {
    if (spread > 0.0f) return Engine::Mathf::Lerp(startDistance, CameraMinMaxDistance.y, std::abs(spread) / 720.0f);
    if (spread < 0.0f) return Engine::Mathf::Lerp(startDistance, CameraMinMaxDistance.x, std::abs(spread) / 720.0f);
    return startDistance;
}

void RtsPlayerCamera::Start() {
    UseTouches = true;
    // Distance is a signed local z while FinalCameraDistance counts positive: -12 becomes 12.
    FinalCameraDistance = -Distance;
    Note(std::string("USing touch solution - ") + (UseTouches ? "True" : "False"));
}

void RtsPlayerCamera::Update() {
    if (!UseOrthoCamera) HandlePlayerCamera_Perspective();
}

void RtsPlayerCamera::InitCamera() {
    if (!CameraRootGO || !CameraPanGO || !CameraAngleGO || !MainCamera) return;
    Engine::Transform* camera = MainCamera->transform();
    CameraAngleGO->SetLocalPosition({});
    camera->SetLocalPosition({});
    if (UseOrthoCamera) {
        CameraAngleGO->SetLocalEulerAngles({OrthoAngle, 0.0f, 0.0f});
        MainCamera->orthographic = true;
        MainCamera->orthographicSize = OrthoCameraSize;
    } else {
        CameraAngleGO->SetLocalEulerAngles({Angle, 0.0f, 0.0f});
    }
    camera->SetLocalPosition({0.0f, 0.0f, Distance});
}

void RtsPlayerCamera::HandlePlayerCamera_Perspective() {
    // Without the objects it moves there is nothing to steer.
    if (!CameraPanGO || !MainCamera) return;
    using Engine::Input;
    const auto& touches = Input::Touches();
    const int count = static_cast<int>(touches.size());
    Engine::Transform* camera = MainCamera->transform();

    const bool pressed = Input::PointerDown() || (UseTouches && count > 0 && touches[0].phase == Engine::TouchPhase::Began);
    if (pressed) {
        if (UseTouches) Note("Touch START!");
        // A press with no touch listed reads the pointer instead.
        const Engine::Vector3 p = UseTouches && count > 0 ? To3(touches[0].position) : To3(Input::PointerPosition());
        PlayerCameraInputScreenPosition = PlayerCameraActualScreenPosition = PlayerCameraLastScreenPosition = p;
        // Taken from where the pan object is now, so a new press stops any glide still under way.
        PlayerCameraGoStartPosition = CameraPanGO->localPosition();
        // Measured on each press, so a changed resolution counts from the next drag. On a screen
        // 1920 wide, 192 px become 0.1.
        ResolutionCorrectKoef = {Reciprocal(Engine::Device::ScreenWidth()), Reciprocal(Engine::Device::ScreenHeight()), 1.0f};
        TouchCompensation = {};
    }

    if (count >= 2) {
        // A pinch is measured against the moment the second finger landed, so both the finger gap
        // and the distance are stored then.
        if (touches[1].phase == Engine::TouchPhase::Began) {
            StartTouchDistance = Engine::Vector2::Distance(touches[0].position, touches[1].position);
            ActualCameraFinalDistance = FinalCameraDistance;
        }
        if (Ending(touches[1])) {
            Note("Second FingerUP");
            TouchCompensation = {};
        }
        // With the fingers at x 300 and 500 the compensation is -200: next frame the remaining
        // finger at 500 still reads as 300 and the view does not jump.
        if (Ending(touches[0])) {
            Note("First FingerUP");
            // The finger left behind carries on the pan from where the first one was.
            TouchCompensation = touches[0].position - touches[1].position;
        }
    }

    const bool held = Input::PointerHeld() || (UseTouches && count > 0);
    if (held) {
        if (count == 2) {
            ActualTouchDistance = Engine::Vector2::Distance(touches[0].position, touches[1].position);
            Note(std::to_string(ActualTouchDistance));
            const float d = ActualTouchDistance - StartTouchDistance;
            if (d != 0.0f) FinalCameraDistance = PinchDistance(ActualCameraFinalDistance, d);
        }
        // On the frame the first finger lifts it is still listed first; the compensation is
        // for the finger that takes its place from the next frame on.
        PlayerCameraActualScreenPosition =
            UseTouches && count > 0
                ? To3(Ending(touches[0]) ? touches[0].position : touches[0].position + TouchCompensation)
                : To3(Input::PointerPosition());
        // The whole travel since the press, matching the start position that PanTarget subtracts
        // it from.
        const Engine::Vector3 delta = PlayerCameraActualScreenPosition - PlayerCameraInputScreenPosition;
        PlayerCameraOffsetCorrected = {delta.x * ResolutionCorrectKoef.x, delta.y * ResolutionCorrectKoef.y,
                                       delta.z * ResolutionCorrectKoef.z};
        PlayerCameraZoomLerpConstant = ZoomConstant(camera->localPosition().z);
        PlayerCameraFinalLocalPosition =
            PanTarget(PlayerCameraGoStartPosition, PlayerCameraOffsetCorrected, camera->localPosition().z);
        PlayerCameraLastScreenPosition = PlayerCameraActualScreenPosition;
    }

    if (Input::PointerUp() || (UseTouches && count >= 2 && Ending(touches[0]))) {
        if (UseTouches) Note("Touch END / CANCELLED!");
        PlayerCameraLastScreenPosition = PlayerCameraActualScreenPosition;
    }

    if (!UseTouches) {
        const float wheel = Input::WheelDelta();
        if (wheel > 0.0f) FinalCameraDistance -= CameraDistanceStep;
        else if (wheel < 0.0f) FinalCameraDistance += CameraDistanceStep;
    }

    // Applied before the easing below, so the distance set in Start is also kept within the
    // limits.
    FinalCameraDistance = Engine::Mathf::Clamp(FinalCameraDistance, CameraMinMaxDistance.x, CameraMinMaxDistance.y);

    // A turn in progress blocks another, because the routine keeps reading the stored and final
    // angles that a new key press would overwrite.
    if (!UseTouches && UseAngleRotation && !HoldRotation) {
        const bool left = Input::GetKeyDown("q");
        if (left || Input::GetKeyDown("e")) {
            // HoldRotation is cleared one frame before the routine ends, so the old one may still
            // be waiting here.
            StopAllRoutines();
            StoredActualRotation = transform()->localEulerAngles();
            // With a step of 45 and a yaw of 10, q aims at 55 and e at -35.
            FinalRotation = StoredActualRotation + Engine::Vector3{0.0f, left ? AngleStep : -AngleStep, 0.0f};
            StartRoutine(RotateCamera());
        }
    }

    const float dt = Engine::Time::smoothDeltaTime;
    // The factor is a share of the remaining gap: a frame of 0.02 s and a power of 5 close a tenth
    // of it.
    CameraPanGO->SetLocalPosition(
        Engine::Vector3::Lerp(CameraPanGO->localPosition(), PlayerCameraFinalLocalPosition, dt * ScrollSmoothPower));
    // Negated because the camera stands behind the pan object on local z.
    camera->SetLocalPosition(Engine::Vector3::Lerp(camera->localPosition(), {0.0f, 0.0f, -FinalCameraDistance},
                                                   dt * CameraDistanceSmoothPower));

    if (UseDynamicFov || UseDynamicAngle) {
        // Uses the eased position, not the target, so the field of view and the angle change in
        // step with the visible zoom.
        const float c = ZoomConstant(camera->localPosition().z);
        PlayerCameraFinalFov = Engine::Mathf::Lerp(FovMinMax.x, FovMinMax.y, c);
        PlayerCameraFinalAngle = Engine::Mathf::Lerp(AngleMinMax.x, AngleMinMax.y, c);
        if (UseDynamicFov) MainCamera->fieldOfView = PlayerCameraFinalFov;
        if (UseDynamicAngle && CameraAngleGO) CameraAngleGO->SetLocalEulerAngles({PlayerCameraFinalAngle, 0.0f, 0.0f});
    }
}

Engine::Routine RtsPlayerCamera::RotateCamera() {
    HoldRotation = true;
    // Turn about the point the player looks at: the rig moves there, the pan object stays put.
    if (CameraPanGO) {
        // The world position is read before the rig moves, since moving the rig carries the pan
        // object along.
        const Engine::Vector3 panWorld = CameraPanGO->position();
        transform()->SetPosition(panWorld);
        CameraPanGO->SetPosition(panWorld);
    }
    // The pan object now sits at the rig's origin; the old target would make the easing pull it
    // away again.
    PlayerCameraFinalLocalPosition = {};
    co_await Engine::Wait::NextFrame();

    for (float timer = 0.0f; timer <= RotationTime; timer += Engine::Time::deltaTime) {
        // With no rotation time the curve is skipped, avoiding a division by zero, and the turn is
        // made in one go.
        const float t = RotationTime > 0.0f ? RotationCurve.Evaluate(timer / RotationTime) : 1.0f;
        // Angles are blended as plain numbers: halfway from 10 to 55 is 32.5.
        transform()->SetLocalEulerAngles(StoredActualRotation + (FinalRotation - StoredActualRotation) * t);
        co_await Engine::Wait::NextFrame();
        if (RotationTime <= 0.0f) break;  // no time to spread the turn over
    }
    // The summed frame times rarely land on the end exactly: finish the turn where it aims.
    transform()->SetLocalEulerAngles(StoredActualRotation + (FinalRotation - StoredActualRotation) * RotationCurve.Evaluate(1.0f));

    HoldRotation = false;
    co_await Engine::Wait::NextFrame();
}

void RtsPlayerCamera::RegisterType() {
    // Only settings and object handles are listed; values worked out while running, such as
    // FinalCameraDistance, are not.
    ENGINE_REGISTER_COMPONENT(Game::Level::RtsPlayerCamera, "Game.Level.RtsPlayerCamera",
                              field("EditorUpdate", &RtsPlayerCamera::EditorUpdate),
                              field("UseTouches", &RtsPlayerCamera::UseTouches),
                              field("CameraRootGO", &RtsPlayerCamera::CameraRootGO),
                              field("CameraPanGO", &RtsPlayerCamera::CameraPanGO),
                              field("CameraAngleGO", &RtsPlayerCamera::CameraAngleGO),
                              field("MainCamera", &RtsPlayerCamera::MainCamera),
                              field("ScrollSpeed", &RtsPlayerCamera::ScrollSpeed),
                              field("ScrollSmoothPower", &RtsPlayerCamera::ScrollSmoothPower),
                              field("ScrollSpeedDistanceZoomKoef", &RtsPlayerCamera::ScrollSpeedDistanceZoomKoef),
                              field("UseOrthoCamera", &RtsPlayerCamera::UseOrthoCamera),
                              field("OrthoCameraSize", &RtsPlayerCamera::OrthoCameraSize),
                              field("OrthoAngle", &RtsPlayerCamera::OrthoAngle),
                              field("OrthoZoomPower", &RtsPlayerCamera::OrthoZoomPower),
                              field("OrthoSizeMinMax", &RtsPlayerCamera::OrthoSizeMinMax),
                              field("OrthoCameraSizeStep", &RtsPlayerCamera::OrthoCameraSizeStep),
                              field("UseDynamicFov", &RtsPlayerCamera::UseDynamicFov),
                              field("FovMinMax", &RtsPlayerCamera::FovMinMax),
                              field("UseDynamicAngle", &RtsPlayerCamera::UseDynamicAngle),
                              field("Angle", &RtsPlayerCamera::Angle),
                              field("AngleMinMax", &RtsPlayerCamera::AngleMinMax),
                              field("UseAngleRotation", &RtsPlayerCamera::UseAngleRotation),
                              field("AngleStep", &RtsPlayerCamera::AngleStep),
                              field("AngleStepsPointer", &RtsPlayerCamera::AngleStepsPointer),
                              field("RotationTime", &RtsPlayerCamera::RotationTime),
                              field("RotationCurve", &RtsPlayerCamera::RotationCurve),
                              field("Distance", &RtsPlayerCamera::Distance),
                              field("CameraMinMaxDistance", &RtsPlayerCamera::CameraMinMaxDistance),
                              field("CameraDistanceStep", &RtsPlayerCamera::CameraDistanceStep),
                              field("CameraDistanceSmoothPower", &RtsPlayerCamera::CameraDistanceSmoothPower));
}

}  // namespace Game::Level
