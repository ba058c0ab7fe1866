#include "actors/ActorComponentTypes.h"

#include "actors/camera/LevelCamera.h"
#include "actors/effects/AnimationShakeAutodestroy.h"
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
    ENGINE_REGISTER_COMPONENT(PlayerPathBehaviour, "Game.Level.Actors.PlayerPathBehaviour");
    ENGINE_REGISTER_COMPONENT(Game::Look::AnimationShakeAutodestroy, "Game.Look.AnimationShakeAutodestroy");
}

}  // namespace Game::Level::Actors
