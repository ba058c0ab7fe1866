/*
 * Passes one registration call on to the camera, path marker and effect components, each of which
 * registers itself, so the caller needs to know none of them.
 */
#include "actors/ActorComponentTypes.h"

#include "actors/camera/LevelCamera.h"
#include "actors/camera/RtsPlayerCamera.h"
#include "look/effects/AnimationShakeAutodestroy.h"
#include "look/effects/AutoDestroyAfter.h"
#include "actors/markers/PlayerPathBehaviour.h"

namespace Game::Level::Actors {

void RegisterActorComponentTypes() {
    Game::Level::LevelCamera::RegisterType();
    Game::Level::RtsPlayerCamera::RegisterType();
    PlayerPathBehaviour::RegisterType();
    Game::Look::AnimationShakeAutodestroy::RegisterType();
    Game::Look::AutoDestroyAfter::RegisterType();
}

}  // namespace Game::Level::Actors
