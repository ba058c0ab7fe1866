#include "actors/ActorComponentTypes.h"

#include "actors/camera/LevelCamera.h"
#include "actors/camera/RtsPlayerCamera.h"
#include "look/effects/AnimationShakeAutodestroy.h"
#include "look/effects/AutoDestroyAfter.h"
#include "actors/markers/PlayerPathBehaviour.h"
#include "engine/scene/ComponentRegistration.h"

namespace Game::Level::Actors {

void RegisterActorComponentTypes() {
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
    ENGINE_REGISTER_COMPONENT(PlayerPathBehaviour, "Game.Level.Actors.PlayerPathBehaviour");
    ENGINE_REGISTER_COMPONENT(Game::Look::AnimationShakeAutodestroy, "Game.Look.AnimationShakeAutodestroy");
    ENGINE_REGISTER_COMPONENT(Game::Look::AutoDestroyAfter, "Game.Look.AutoDestroyAfter",
                              field("Seconds", &Game::Look::AutoDestroyAfter::Seconds));
}

}  // namespace Game::Level::Actors
