/*
 * Works in two steps per frame: pointer input scrolls the camera or becomes a tap, then the
 * resulting position selects and blends the fog. Drags and the two static position setters go
 * through SetCameraPositionXInternal, which clamps, while a flight tweens the transform directly
 * and locks input until it is over. The static functions find the camera through _instance, set in
 * Awake. Taps leave through ObjectTapped, so the camera needs no knowledge of what was hit.
 */
#include "world/map/MapCamera.h"

#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "ui/Screens/MapScreen.h"
#include "world/map/MapFogParameters.h"

namespace Game::Map {

void MapCamera::Awake() {
    _instance = this;
    _isCameraControlLocked = false;
}

void MapCamera::OnDestroy() {
    // Clears the handle only if it still points here, so a camera destroyed after a newer one woke
    // does not unset the newer one.
    if (_instance.Get() == this) _instance.Reset();
}

void MapCamera::Update() {
    // Input goes first so that the fog follows the position set in this same frame.
    ControlStep();
    GetCameraPositionValueAndSetFog();
}

void MapCamera::SetCameraPositionX(float value) {
    if (MapCamera* camera = _instance.Get()) camera->SetCameraPositionXInternal(value);
}

void MapCamera::SetCameraChapterLockPositionX(float value) {
    MapCamera* camera = _instance.Get();
    // The lock only ever moves down: calls with 30, 12 and 20 leave it at 12. The camera itself is
    // not moved here; a new lock takes effect at the next clamped move.
    if (camera && value < camera->_cameraChapterLockPositionX) camera->_cameraChapterLockPositionX = value;
}

void MapCamera::SetLastCameraPositionX(float value) {
    MapCamera* camera = _instance.Get();
    // Moves forward only, compared with the last clamped value: at 8, a call with 5 is ignored and
    // one with 11 goes on to the clamp.
    if (camera && value > camera->CameraPositionX) camera->SetCameraPositionXInternal(value);
}

void MapCamera::AnimateToPositionX(float delayToStart, float positionX, bool hideUi) {
    if (MapCamera* camera = _instance.Get())
        camera->StartRoutine(camera->AnimateToPositionXRoutine(delayToStart, positionX, hideUi));
}

// With a minimum of 0, a maximum of 16 and a lock at 9, a value of -2 becomes 0 and 12 becomes 9.
// Y and Z keep their current values.
void MapCamera::SetCameraPositionXInternal(float value) {
    CameraPositionX = value;
    // One chain: past the maximum the chapter lock is not asked.
    if (value < CameraMinPositionX)
        CameraPositionX = CameraMinPositionX;
    else if (value > CameraMaxPositionX)
        CameraPositionX = CameraMaxPositionX;
    else if (value > _cameraChapterLockPositionX)
        CameraPositionX = _cameraChapterLockPositionX;
    Engine::Transform* t = transform();
    const Engine::Vector3 p = t->position();
    t->SetPosition({CameraPositionX, p.y, p.z});
}

void MapCamera::ControlStep() {
    if (_isCameraControlLocked) return;
    const Engine::Vector2 pointer = Engine::Input::PointerPosition();
    const Engine::Vector3 pointer3{pointer.x, pointer.y, 0};
    if (Engine::Input::PointerDown()) {
        Engine::GameObject* selected = Engine::EventSystem::currentSelectedGameObject();
        // A press is refused only if it is over UI, an object is selected and the hook does not
        // let it through; over UI with nothing selected it still drives the camera.
        const bool overUi = AppContext::IsTouchOverUI() && selected != nullptr &&
                            !(PressPassesThroughUi && PressPassesThroughUi(selected));
        if (overUi) return;
        _mouseLastPosition = pointer3;
        _mouseOriginPosition = pointer3;
        _isMouseDown = true;
        return;
    }
    if (Engine::Input::PointerUp()) {
        // A press that was refused never set the flag, so its release is ignored as well.
        if (!_isMouseDown) return;
        _isMouseDown = false;
        // Compares the press and release points, not the path between them, so a drag that comes
        // back close to its start also counts as a tap.
        if (Engine::Vector3::Distance(_mouseOriginPosition, pointer3) <= Constants::CLICK_THRESHOLD)
            Tap({_mouseOriginPosition.x, _mouseOriginPosition.y});
        return;
    }
    if (_isMouseDown) {
        // Last minus current moves the camera against the finger: dragging from pixel 500 to 300
        // adds 200 * 0.01 = 2 units to X.
        const float x = transform()->position().x + (_mouseLastPosition - pointer3).x * PIXELS_TO_UNITS;
        SetCameraPositionXInternal(x);
        // Updated even when the move was clamped, so turning back at a limit scrolls at once
        // rather than first undoing the overshoot.
        _mouseLastPosition = pointer3;
    }
}

void MapCamera::Tap(Engine::Vector2 screenPoint) {
    Engine::Camera* camera = Engine::Camera::main();
    if (camera == nullptr) return;
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(camera->ScreenPointToRay(screenPoint), hit)) return;
    Engine::GameObject* object = hit.gameObject();
    if (object == nullptr) return;
    if (ObjectTapped) ObjectTapped(*object);
}

Engine::Routine MapCamera::AnimateToPositionXRoutine(float delayToStart, float positionX, bool hideUi) {
    _isCameraControlLocked = true;
    // Drops a press in progress. Its release could fall within the lock, where ControlStep does
    // not look, and the drag would then resume from an old pointer position.
    _isMouseDown = false;
    if (hideUi) UI::Screens::MapScreen::ShowScreen(false);
    if (delayToStart > 0)
        co_await Engine::Wait::Seconds(delayToStart);
    else
        co_await Engine::Wait::NextFrame();
    // Set directly, not clamped: CameraPositionX keeps its last clamped value.
    Engine::Tweens::MoveX(transform(), positionX, FLIGHT_SECONDS);
    // The tween call is not awaited, so its duration is waited out here. With a delay of 0.5 the
    // lock lasts about 2.5 seconds in all.
    co_await Engine::Wait::Seconds(FLIGHT_SECONDS);
    // Control stays locked a further second after the move.
    co_await Engine::Wait::Seconds(1.0f);
    _isCameraControlLocked = false;
    if (hideUi) UI::Screens::MapScreen::ShowScreen(true);
}

void MapCamera::GetCameraPositionValueAndSetFog() {
    OldPosition = NewPosition;
    NewPosition = transform()->position();
    const Engine::Vector3 d = NewPosition - OldPosition;
    // Compares squared length, so moves under 0.00001 units skip the fog work and leave the
    // parameters as they are.
    if (d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f && !ForceUpdateInEditor) return;
    ActualCameraPosition = NewPosition;
    const float x = ActualCameraPosition.x;
    UseKeyframeID = 0;
    // Ends on the last keyframe below x, which relies on ascending order: values 0, 10, 20 and x =
    // 15 give index 1. An x at or before the first keyframe keeps index 0.
    for (std::size_t i = 0; i < FogKeyframes.size(); ++i)
        if (x > FogKeyframes[i].KeyframeValue) UseKeyframeID = static_cast<int>(i);
    const auto i = static_cast<std::size_t>(UseKeyframeID);
    // Beyond the last keyframe, or with fewer than two, there is nothing to blend towards and the
    // parameters keep their last values.
    if (i + 1 >= FogKeyframes.size()) return;
    const FogKeyframe& a = FogKeyframes[i];
    const FogKeyframe& b = FogKeyframes[i + 1];
    // Between keyframes at 10 and 20, x = 15 gives 0.5; the earlier keyframe's curve then turns
    // this into the one weight used for all eight parameters.
    const float t = (x - a.KeyframeValue) / (b.KeyframeValue - a.KeyframeValue);
    const float w = a.BlendCurveToNextKey.Evaluate(t);
    using Engine::Color;
    using Engine::Mathf::Lerp;
    MapFogParameters& fog = MapFogParameters::Current();
    const Engine::Vector2 height = Engine::Vector2::Lerp(a.FogHeightInterval, b.FogHeightInterval, w);
    fog.SetVector("_GlobalFogHeightInterval", {height.x, height.y, 0, 0});
    fog.SetFloat("_GlobalFogHeightPower", Lerp(a.FogHeightDensity, b.FogHeightDensity, w));
    fog.SetColor("_GlobalFogUpColor", Color::Lerp(a.FogUpColor, b.FogUpColor, w));
    fog.SetColor("_GlobalFogDownColor", Color::Lerp(a.FogDownColor, b.FogDownColor, w));
    const Engine::Vector2 distance = Engine::Vector2::Lerp(a.FogDistanceInteval, b.FogDistanceInteval, w);
    fog.SetVector("_GlobalFogDistanceInterval", {distance.x, distance.y, 0, 0});
    fog.SetFloat("_GlobalFogDistancePower", Lerp(a.FogDistanceDensity, b.FogDistanceDensity, w));
    fog.SetColor("_GlobalFogCloseColor", Color::Lerp(a.FogCloseColor, b.FogCloseColor, w));
    fog.SetColor("_GlobalFogFarColor", Color::Lerp(a.FogFarColor, b.FogFarColor, w));
}

void MapCamera::FogKeyframe::RegisterType() {
    using K = FogKeyframe;
    ENGINE_REGISTER_RECORD(K, "Game.Map.MapCamera.FogKeyframe", field("KeyframeValue", &K::KeyframeValue),
                           field("BlendCurveToNextKey", &K::BlendCurveToNextKey),
                           field("FogHeightInterval", &K::FogHeightInterval), field("FogHeightDensity", &K::FogHeightDensity),
                           field("FogUpColor", &K::FogUpColor), field("FogDownColor", &K::FogDownColor),
                           field("FogDistanceInteval", &K::FogDistanceInteval),
                           field("FogDistanceDensity", &K::FogDistanceDensity), field("FogCloseColor", &K::FogCloseColor),
                           field("FogFarColor", &K::FogFarColor));
}

void MapCamera::RegisterType() {
    // The keyframe record goes first because the FogKeyframes field below is made of it.
    FogKeyframe::RegisterType();
    using C = MapCamera;
    ENGINE_REGISTER_COMPONENT(C, "Game.Map.MapCamera", field("CameraMinPositionX", &C::CameraMinPositionX),
                              field("CameraMaxPositionX", &C::CameraMaxPositionX),
                              field("CameraPositionX", &C::CameraPositionX),
                              field("SceneLightingHandler", &C::SceneLightingHandler),
                              field("ForceUpdateInEditor", &C::ForceUpdateInEditor), field("NewPosition", &C::NewPosition),
                              field("OldPosition", &C::OldPosition), field("FogKeyframes", &C::FogKeyframes),
                              field("ActualCameraPosition", &C::ActualCameraPosition),
                              field("UseKeyframeID", &C::UseKeyframeID));
}

}  // namespace Game::Map
