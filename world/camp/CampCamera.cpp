/*
 * Turns pointer input into taps, taps into calls on the building that was hit, and zoom requests
 * into timed flights. Update tracks one press and its release, Tap casts the ray and picks between
 * zooming in and zooming out, and both zooms go through StartFlight, which runs the Flight
 * coroutine on the camera's own transform. The id in _flight is non-zero while a flight is pending
 * or running. Each zoom request also raises the manager's zoom event, even when no flight could
 * start.
 */
#include "world/camp/CampCamera.h"

#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistration.h"
#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "look/lighting/Editor_UnlitLighting.h"
#include "world/camp/CampBaseComponent.h"
#include "ui/Widgets/Markers/CampManagerEvent.h"

namespace Game::Camp {

namespace {

Engine::Quaternion CampLookFromTo(Engine::Vector3 from, Engine::Vector3 to) {
    // The two points must differ, since a direction of zero length gives no rotation to look
    // along.
    return Engine::Quaternion::LookRotation((to - from).Normalized(), Engine::Vector3::Up());
}

// Component-wise and unclamped, along the shorter way, normalised.
Engine::Quaternion CampLerpRotationUnclamped(Engine::Quaternion a, Engine::Quaternion b, float t) {
    // A quaternion and its negative stand for the same rotation. A negative dot product means b is
    // given in the far form, and blending towards it unflipped would swing the camera the long way
    // round.
    if (Engine::Quaternion::Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    // Blending by component shortens the quaternion: halfway between two with a dot product of 0
    // its length is about 0.71, so it must be normalised before it is a rotation again.
    return Engine::Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
}

// The camp manager's event, reached as the UI reaches it.
void CampRaiseZoomChanged(bool isZoomIn) {
    // With no events object or no listeners the change goes unannounced, and the flight itself
    // does not depend on it.
    CampManagerEvent* events = CampSceneLinks::CurrentEvents();
    if (events && !events->OnCameraZoomChanged.Empty()) events->OnCameraZoomChanged.Raise(OnCameraZoomChangedEvent{isZoomIn});
}

// Curve values outside 0 to 1 carry through: from 0 to 10 with t at 1.1 gives 11, so a curve can
// overshoot its end and settle back.
Engine::Vector3 CampLerpPositionUnclamped(Engine::Vector3 a, Engine::Vector3 b, float t) { return a + (b - a) * t; }

}  // namespace

void CampCamera::Awake() { _positionDefault = transform()->position(); }

void CampCamera::Start() {
    if (Game::Look::Editor_UnlitLighting* lighting = UnlitSolution.Get()) {
        // The fog interval has to be in place before the values are passed on to the shaders
        // below.
        lighting->Fog.FogDistanceInteval = InitialDistanceFog;
        lighting->ComputeProjectionUVOffset();
        lighting->SetGlobalShaderParameters();
        lighting->SetGlobalShaderParameters();
    }
    if (Engine::Camera* camera = CampMainCamera.Get()) camera->fieldOfView = ZoomOutFov;
    Engine::GameObject* position = DefaultCameraPositionState.Get();
    Engine::GameObject* target = DefaultCameraTargetState.Get();
    if (position && target) {
        // The overview pose is set at once, without a flight. If either scene object is unset, the
        // camera keeps the pose it was placed with, while the field of view above is applied
        // regardless.
        const Engine::Vector3 p = position->transform()->position();
        transform()->SetPositionAndRotation(p, CampLookFromTo(p, target->transform()->position()));
    }
}

void CampCamera::Update() {
    // Over UI neither a press nor a release is seen, so a press tracked on the scene waits for
    // the next release outside the UI.
    if (AppContext::IsTouchOverUI()) return;
    const Engine::Vector2 pointer = Engine::Input::PointerPosition();
    const Engine::Vector3 pointer3{pointer.x, pointer.y, 0};
    if (Engine::Input::PointerDown()) {
        _mouseOnDownPosition = pointer3;
        _isMouseDown = true;
    }
    // A release counts only after a press tracked here, so a press that began over the UI and ends
    // on the scene does nothing.
    if (Engine::Input::PointerUp() && _isMouseDown) {
        _isMouseDown = false;
        // Movement beyond the threshold makes it a drag and not a tap. The tap is cast from where
        // the press began, not from where the pointer was let go.
        if (Engine::Vector3::Distance(_mouseOnDownPosition, pointer3) <= Constants::CLICK_THRESHOLD)
            Tap({_mouseOnDownPosition.x, _mouseOnDownPosition.y});
    }
}

void CampCamera::Tap(Engine::Vector2 screenPoint) {
    Engine::Camera* camera = Engine::Camera::main();
    if (camera == nullptr) return;
    Engine::RaycastHit hit;
    // A ray that hits no collider leaves the camera alone; only a hit on something that is not a
    // building zooms out.
    if (!Engine::Physics::Raycast(camera->ScreenPointToRay(screenPoint), hit)) return;
    Engine::GameObject* object = hit.gameObject();
    if (object == nullptr) return;
    CampBaseComponent* building = object->GetComponent<CampBaseComponent>();
    if (building == nullptr) {
        ZoomOut();
        return;
    }
    // Ask before OnClick, because the click can change the answer. A trailer at level 0 refuses
    // the zoom, yet its OnClick may raise the level, and asking afterwards could zoom on the tap
    // that did the upgrade.
    if (building->CanIZoomIn()) ZoomInto(building->CameraZoomSlot.Get(), building->CameraZoomTarget.Get());
    building->OnClick();
}

void CampCamera::ZoomInto(Engine::GameObject* cameraPosition, Engine::GameObject* cameraTargetPosition) {
    StartFlight(cameraPosition, cameraTargetPosition, ZoomInDuration, ZoomInFov, ZoomInCurve, ZoomInCurve_Rotation);
    CampRaiseZoomChanged(true);
}

void CampCamera::ZoomOut() {
    StartFlight(DefaultCameraPositionState.Get(), DefaultCameraTargetState.Get(), ZoomOutDuration, ZoomOutFov, ZoomOutCurve,
                ZoomOutCurve_Rotation);
    CampRaiseZoomChanged(false);
}

void CampCamera::StartFlight(Engine::GameObject* position, Engine::GameObject* lookAt, float duration, float fov,
                             const Engine::Curve& curve, const Engine::Curve& rotationCurve) {
    // This ends every routine on the component, so any other routine started here would be cut off
    // by a zoom too. A stopped flight never reaches its own reset of _flight, hence the reset that
    // follows.
    StopAllRoutines();
    _flight = 0;
    // A building without its close-up objects keeps the camera where it is.
    if (position == nullptr || lookAt == nullptr) return;
    const Engine::Vector3 end = position->transform()->position();
    const Engine::Quaternion endRotation = CampLookFromTo(end, lookAt->transform()->position());
    _flight = StartRoutine(Flight(end, endRotation, duration, fov, curve, rotationCurve));
}

// The curves are taken by value so that they live in the coroutine's frame; references could
// dangle or change between frames.
Engine::Routine CampCamera::Flight(Engine::Vector3 endPosition, Engine::Quaternion endRotation, float duration, float fov,
                                   Engine::Curve curve, Engine::Curve rotationCurve) {
    Engine::Transform* t = transform();
    const Engine::Vector3 startPosition = t->position();
    const Engine::Quaternion startRotation = t->rotation();
    Engine::Camera* camera = CampMainCamera.Get();
    // Without a camera the start equals the target, which keeps the interpolation well defined
    // while the transform still flies.
    const float startFov = camera ? camera->fieldOfView : fov;
    const auto apply = [&](float c, float r) {
        // The handle is read anew for each pose, as the camera object may go away while the flight
        // is suspended.
        if (Engine::Camera* cam = CampMainCamera.Get()) cam->fieldOfView = Engine::Mathf::Lerp(startFov, fov, c);
        t->SetPosition(CampLerpPositionUnclamped(startPosition, endPosition, c));
        t->SetRotation(CampLerpRotationUnclamped(startRotation, endRotation, r));
    };
    float p = 0;
    // Waiting before the first pose ensures that the reset of _flight at the end cannot run before
    // StartFlight has stored the id.
    co_await Engine::Wait::NextFrame();
    float elapsed = 0;
    bool first = true;
    while (true) {
        // The first pass adds no time. With a duration of 1 and steps of 0.4, elapsed runs 0, 0.4,
        // 0.8, 1.2; the poses use progress 0, 0, 0.4, and then the loop ends.
        if (!first) elapsed += Engine::Time::smoothDeltaTime;
        first = false;
        if (elapsed > duration) break;
        // The pose of this frame uses the progress of the frame before.
        apply(curve.Evaluate(p), rotationCurve.Evaluate(p));
        // A duration of 0 would divide by zero, so progress counts as complete.
        p = duration > 0 ? elapsed / duration : 1;
        co_await Engine::Wait::NextFrame();
    }
    // The loop stops past the duration without posing, so this call puts the camera on the curves'
    // end values whatever the frame rate.
    apply(curve.Evaluate(1), rotationCurve.Evaluate(1));
    co_await Engine::Wait::NextFrame();
    _flight = 0;
}

void CampCamera::RegisterType() {
    using C = CampCamera;
    ENGINE_REGISTER_COMPONENT(C, "Game.Camp.CampCamera", field("DistanceDefault", &C::DistanceDefault),
                              field("UnlitSolution", &C::UnlitSolution), field("InitialDistanceFog", &C::InitialDistanceFog),
                              field("DefaultCameraPositionState", &C::DefaultCameraPositionState),
                              field("DefaultCameraTargetState", &C::DefaultCameraTargetState),
                              field("CampMainCamera", &C::CampMainCamera), field("ZoomInDuration", &C::ZoomInDuration),
                              field("ZoomInFov", &C::ZoomInFov), field("ZoomInCurve", &C::ZoomInCurve),
                              field("ZoomInCurve_Rotation", &C::ZoomInCurve_Rotation),
                              field("ZoomOutDuration", &C::ZoomOutDuration), field("ZoomOutFov", &C::ZoomOutFov),
                              field("ZoomOutCurve", &C::ZoomOutCurve),
                              field("ZoomOutCurve_Rotation", &C::ZoomOutCurve_Rotation));
}

}  // namespace Game::Camp
