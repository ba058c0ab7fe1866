/*
 * Steers the camera's pivot from player input and from calls made by the rest of the level. Each
 * frame Update samples the pointer, aims the camera, lets Control turn input into zoom, pan or
 * coasting unless the lock is set, and then eases the pivot to the height of its tile. Pan and
 * coast share one path, PanTo, which moves the drag origin along so that each frame measures only
 * new travel. The static operations work on the one live instance and do nothing, or return a
 * neutral value, without it.
 */
#include "actors/camera/LevelCamera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/ComponentRegistration.h"
#include "look/effects/AnimationShakeAutodestroy.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "frame/Utils/TilePos.h"
#include "gamestate/models/Models.h"

namespace Game::Level {

namespace {

Model::Levels::IReadOnlyLevelModel* PlayedLevel() {
    const auto* models = AppContext::Models.get();
    return models && models->LevelsModel ? models->LevelsModel->GetCurrentLevel() : nullptr;
}

}  // namespace

// ---- static operations

void LevelCamera::Reset() {
    LevelCamera* rig = Instance();
    if (!rig) return;
    rig->_isZooming = false;
    if (rig->_cameraFocusTween) rig->_cameraFocusTween.Kill();
    rig->_isCameraLocked = false;
}

// A single flag, not a count: the last call wins, so two locks are released by one unlock.
void LevelCamera::SetCameraLock(bool locked) {
    if (LevelCamera* rig = Instance()) rig->_isCameraLocked = locked;
}

bool LevelCamera::IsCameraLocked() {
    const LevelCamera* rig = Instance();
    return rig && rig->_isCameraLocked;
}

void LevelCamera::SetCameraSkewMode(bool skewModeEnabled, bool immediately) {
    LevelCamera* rig = Instance();
    if (!rig) return;
    // The setting only blocks switching on; a tilt already in force can still be taken back.
    if (skewModeEnabled && !Constants::IsSettingCameraTiltEnabled()) return;
    if (skewModeEnabled == rig->_skewModeEnabled) return;
    // Set before the delay and the turn have run, so IsSkewModeEnabled tells the tilt aimed for,
    // not the one reached.
    rig->_skewModeEnabled = skewModeEnabled;
    if (rig->_skewModeSequence) rig->_skewModeSequence.Kill();
    rig->_skewModeSequence = Engine::Tweens::NewSequence();
    const float delay = skewModeEnabled ? rig->SkewDelayDragging : rig->SkewDelayDefault;
    const float angle = skewModeEnabled ? rig->SkewAngleDragging : rig->SkewAngleDefault;
    const float duration = skewModeEnabled ? rig->SkewDurationDragging : rig->SkewDurationDefault;
    // Immediate drops the waiting time only; the turn still takes its duration.
    if (!immediately) rig->_skewModeSequence.AppendInterval(delay);
    if (rig->CameraSpringHolder) {
        rig->_skewModeSequence.Append(
            Engine::Tweens::LocalRotate(rig->CameraSpringHolder.Get(), {angle, 0.0f, 0.0f}, duration));
    }
}

float LevelCamera::GetFocusTime(Engine::Vector3 position) {
    const LevelCamera* rig = Instance();
    if (!rig) return 0.0f;
    // A pivot 25 units away gets 25 / 10 = 2.5 s.
    return Engine::Vector3::Distance(rig->transform()->position(), position) / DEFAULT_MOVE_SPEED;
}

void LevelCamera::FocusOn(Engine::Vector3 position, float time) {
    LevelCamera* rig = Instance();
    if (!rig) return;
    if (time == 0.0f) {
        rig->transform()->SetPosition(position);
        rig->RefreshOutsideBorders();
        return;
    }
    // Whatever the time asked, the move keeps the rig's own speed.
    if (rig->_cameraFocusTween) rig->_cameraFocusTween.Kill();
    rig->_cameraFocusTween = Engine::Tweens::Move(rig->transform(), position, GetFocusTime(position));
}

void LevelCamera::ShakeCamera() {
    LevelCamera* rig = Instance();
    if (!rig) return;
    Look::RestartShake(*rig->gameObject(), rig->transform(), 30.0f, 0.05f, 0.5f);
}

Engine::Transform* LevelCamera::GetCameraTransform() {
    const LevelCamera* rig = Instance();
    return rig && rig->Camera ? rig->Camera->transform() : nullptr;
}

void LevelCamera::SetMouseButtonDown() {
    LevelCamera* rig = Instance();
    if (!rig || rig->_isDragging) return;
    // The tutorial's drag step calls this before the rig's own frame has sampled the pointer.
    rig->_dragOrigin = LevelPointer::PressPosition();
    rig->_isDragging = true;
}

void LevelCamera::StartCinematics(Engine::Vector3 pos) {
    LevelCamera* rig = Instance();
    if (!rig || !rig->Camera) return;
    Engine::Transform* camera = rig->Camera->transform();
    // Kept as a local position because the pivot moves meanwhile: the camera comes back to the
    // same place relative to its parent.
    rig->_cinematicsCameraLocalPosition = camera->localPosition();
    if (rig->_cinematicsSequence) rig->_cinematicsSequence.Kill();
    SetCameraLock(true);
    // The 1.0 only asks for a move rather than a jump; its length follows from the distance.
    FocusOn(pos, 1.0f);
    const Engine::Vector3 back = rig->_cinematicsCameraLocalPosition;
    // The callback runs about 3 s later, when the rig may be gone, so it holds a handle and tests
    // it.
    Engine::Handle<LevelCamera> self(rig);
    rig->_cinematicsSequence = Engine::Tweens::NewSequence();
    // One second to fly in, two to linger, then the lock opens and the last two seconds bring the
    // camera back with the player already in control.
    rig->_cinematicsSequence.Append(Engine::Tweens::Move(camera, pos + Engine::Vector3{-1.5f, 4.0f, -3.0f}, 1.0f))
        .AppendInterval(2.0f)
        .AppendCallback([self] {
            if (self) self->OnCimematicsComplete();
        })
        .Append(Engine::Tweens::LocalMove(camera, back, 2.0f));
}

void LevelCamera::DEBUG_SetCameraRotation(float rot) {
    if (LevelCamera* rig = Instance()) rig->transform()->SetEulerAngles({0.0f, rot, 0.0f});
}

void LevelCamera::DEBUG_SetCameraSkew(float pos) {
    LevelCamera* rig = Instance();
    if (!rig || !rig->Camera) return;
    Engine::Transform* camera = rig->Camera->transform();
    Engine::Vector3 local = camera->localPosition();
    local.y = pos;
    camera->SetLocalPosition(local);
}

float LevelCamera::DEBUG_GetCameraSkew() {
    const LevelCamera* rig = Instance();
    return rig && rig->Camera ? rig->Camera->transform()->position().y : 0.0f;
}

// ---- sums

Engine::Vector3 LevelCamera::PanTranslation(Engine::Vector2 viewportDelta, float pivotYawDegrees,
                                            float cameraDistance) {
    // Screen height counts half; the pan is half as fast fully zoomed in as fully out.
    const Engine::Vector2 v{viewportDelta.x, 0.5f * viewportDelta.y};
    // From 14 away with yaw 0, a delta of (0.1, 0) gives 0.1 * 18 = 1.8 along x. With yaw 90 the
    // angle is -90 degrees and the same delta gives -1.8 along z.
    const float m = v.Magnitude();
    const float a = std::atan2(v.y, v.x) - (pivotYawDegrees / 180.0f) * Engine::Mathf::Pi;
    // Runs from 0.5 at distance 8 to 1 at 14 and is not clamped: a camera at 7 gives about 0.42.
    const float zoomFactor = 0.5f + 0.5f * (cameraDistance - ZOOM_MIN) / (ZOOM_MAX - ZOOM_MIN);
    return Engine::Vector3{m * std::cos(a) * DRAG_SPEED, 0.0f, m * std::sin(a) * DRAG_SPEED} * zoomFactor;
}

Engine::Vector3 LevelCamera::ReleaseSpeed(Engine::Vector3 pointer, Engine::Vector3 dragOrigin, float frameTime) {
    // Ten pixels in a 0.016 s frame count as 10 / 0.01 = 1000 px/s; thirty would give 3000, which
    // is scaled down to 2000 with its direction kept.
    Engine::Vector3 speed = (pointer - dragOrigin) / std::min(frameTime, 0.01f);
    const float length = speed.Magnitude();
    if (length > MAX_DRAG_SPEED) speed = speed * (MAX_DRAG_SPEED / length);
    return speed;
}

// ---- the rig

void LevelCamera::Awake() {
    if (LevelCamera* previous = Instance(); previous && previous != this) Engine::Destroy(previous);
    _instance = this;
    if (CameraSpringHolder) CameraSpringHolder->SetLocalEulerAngles({SkewAngleDefault, 0.0f, 0.0f});
}

void LevelCamera::OnDestroy() {
    if (_cameraFocusTween) _cameraFocusTween.Kill();
    if (_skewModeSequence) _skewModeSequence.Kill();
    if (_cinematicsSequence) _cinematicsSequence.Kill();
}

float LevelCamera::CameraDistance() const {
    return Camera ? Camera->transform()->localPosition().Magnitude() : 0.0f;
}

void LevelCamera::Update() {
    _pointer.Sample();
    Engine::Transform* pivot = transform();
    if (Camera) Camera->transform()->LookAt(pivot->position(), Engine::Vector3::Up());
    if (!_isCameraLocked) Control();

    // Read after Control, which may have moved the pivot; an earlier copy would undo the pan when
    // written back.
    Engine::Vector3 position = pivot->position();
    const int x = Utils::RoundToInt(position.x);
    const int y = Utils::RoundToInt(position.z);
    // The height is looked up only on entering another tile; world z is the tile's y.
    if (x != _tileX || y != _tileY) {
        _tileX = x;
        _tileY = y;
        const auto* level = PlayedLevel();
        _tileHeight = level && level->GetLevelWidth() > 0
                          ? level->GetHeightByTileId(Utils::TilePos::GetTileId(x, y, level->GetLevelWidth()))
                          : 0.0f;
    }
    // Closes a fifteenth of the gap each frame: from 0 towards 1.5 the first step is 0.1, the next
    // about 0.093.
    position.y += (_tileHeight - position.y) / 15.0f;
    pivot->SetPosition(position);
}

bool LevelCamera::ZoomCamera(float zoomDistance) {
    if (!Camera) return false;
    Engine::Transform* camera = Camera->transform();
    // A step of 100 is one world unit along the view.
    const Engine::Vector3 next = camera->position() + camera->forward() * (zoomDistance / 100.0f);
    const float dist = CameraDistance();
    // The limits are tested before the step, so one step may end just past them.
    if (zoomDistance > 0.0f && dist < ZOOM_MIN) return false;
    // At 8.5 a step of 100 passes and ends near 7.5; the next inward step is refused, while an
    // outward one is still allowed.
    if (zoomDistance < 0.0f && dist > ZOOM_MAX) return false;
    if (next.y <= transform()->position().y) return false;
    camera->SetPosition(next);
    return true;
}

void LevelCamera::Control() {
    const float wheel = Engine::Input::WheelDelta();
    if (wheel < 0.0f) ZoomCamera(-100.0f);
    else if (wheel > 0.0f) ZoomCamera(100.0f);

    if (_pointer.Down()) {
        SetMouseButtonDown();
        if (AppContext::IsTouchOverUI()) _isDragging = false;
        return;
    }
    if (!_pointer.Held() && (_isDragging || _isZooming)) {
        _isDragging = false;
        _isZooming = false;
        // The origin still holds the pointer of the last panned frame, so the difference is one
        // frame's travel.
        _dragSpeed = ReleaseSpeed(_pointer.Position3(), _dragOrigin, Engine::Time::deltaTime);
    }

    // Fingers lifted this frame are still listed; they no longer pinch.
    std::vector<Engine::Touch> touches;
    for (const Engine::Touch& t : Engine::Input::Touches())
        if (t.phase != Engine::TouchPhase::Ended && t.phase != Engine::TouchPhase::Canceled) touches.push_back(t);
    if (touches.size() >= 2) {
        // The negative factor makes spreading fingers zoom in: from 200 to 210 px the value goes
        // from -600 to -630, and the step is 30, or 0.3 units.
        const float d = -3.0f * Engine::Vector2::Distance(touches[0].position, touches[1].position);
        float previous = d;
        if (!_isZooming) _isZooming = true;
        else previous = _zoomOriginDistance;
        ZoomCamera(previous - d);
        _isTouchedWithTwoFingers = true;
        _zoomOriginDistance = d;
        // Lifting both fingers coasts by the last frame's travel, not by the whole pinch's.
        _dragOrigin = _pointer.Position3();
        return;
    }
    if (_isTouchedWithTwoFingers) {
        // Re-anchored at the finger that stays, so the pan goes on from there without a jump.
        if (!touches.empty()) _dragOrigin = {touches[0].position.x, touches[0].position.y, 0.0f};
        _isTouchedWithTwoFingers = false;
        return;
    }

    const float dt = Engine::Time::deltaTime;
    Engine::Vector3 target;
    if (_isDragging) {
        target = _pointer.Position3();
    } else if (_dragSpeed.SqrMagnitude() > 0.1f) {
        target = _dragOrigin + _dragSpeed * dt;
        // At 1000 px/s a 0.02 s frame coasts 20 px and, with a deceleration of 1, leaves 980 px/s.
        // The floor of 0 stops a long frame from reversing the motion.
        _dragSpeed *= std::max(0.0f, 1.0f - dt * DragDeceleration);
    } else {
        return;
    }
    PanTo(target);
}

void LevelCamera::PanTo(Engine::Vector3 target) {
    // Ends the pinch state, so that the next pinch starts from its own finger distance.
    _isZooming = false;
    Engine::Camera* main = Engine::Camera::main();
    const Engine::Camera* measuring = main ? main : Camera.Get();
    Engine::Vector2 delta;
    if (measuring) {
        const Engine::Vector3 from = measuring->ScreenToViewportPoint(_dragOrigin);
        const Engine::Vector3 to = measuring->ScreenToViewportPoint(target);
        // Origin minus target: with the pivot unturned, dragging right moves it left, and the
        // level follows the finger.
        delta = {from.x - to.x, from.y - to.y};
    }
    const Engine::Vector3 translation = PanTranslation(delta, transform()->eulerAngles().y, CameraDistance());
    _dragOrigin = target;
    transform()->SetPosition(transform()->position() + translation);
    RefreshOutsideBorders();
}

void LevelCamera::RefreshOutsideBorders() {
    const auto* level = PlayedLevel();
    if (!level) return;
    const float n = static_cast<float>(DRAG_TILE_NEAR_BORDERS);
    // A level 10 tiles wide keeps x between 0 and 9, since the border margin is 0.
    const float maxX = static_cast<float>(level->GetLevelWidth() - 1) - n;
    const float maxZ = static_cast<float>(level->GetLevelHeight() - 1) - n;
    Engine::Vector3 p = transform()->position();
    if (p.x < n) p.x = n;
    if (p.x > maxX) p.x = maxX;
    if (p.z < n) p.z = n;
    if (p.z > maxZ) p.z = maxZ;
    transform()->SetPosition(p);
}

void LevelCamera::OnCimematicsComplete() { SetCameraLock(false); }

void LevelCamera::RegisterType() {
    ENGINE_REGISTER_COMPONENT(Game::Level::LevelCamera, "Game.Level.LevelCamera",
                              field("Camera", &LevelCamera::Camera),
                              field("CameraSpringHolder", &LevelCamera::CameraSpringHolder),
                              field("SkewAngleDefault", &LevelCamera::SkewAngleDefault),
                              field("SkewAngleDragging", &LevelCamera::SkewAngleDragging),
                              field("SkewDelayDefault", &LevelCamera::SkewDelayDefault),
                              field("SkewDelayDragging", &LevelCamera::SkewDelayDragging),
                              field("SkewDurationDefault", &LevelCamera::SkewDurationDefault),
                              field("SkewDurationDragging", &LevelCamera::SkewDurationDragging),
                              field("DragDeceleration", &LevelCamera::DragDeceleration));
}

}  // namespace Game::Level
