#include "look/LookComponentTypes.h"

#include "look/camp/CampRoomModule.h"
#include "look/effects/AnimationAutoRotator.h"
#include "look/effects/AnimationFloatingMarker.h"
#include "look/scene/AnimationEventParticleSystems.h"
#include "look/scene/AssetCustomAnimationBase.h"
#include "look/scene/AssetCustomAnimationWater.h"
#include "look/scene/CameraBillboard.h"
#include "look/scene/ParticleSystemHandler.h"
#include "look/scene/RopeHandler.h"

namespace Game::Look {

void RegisterLookComponentTypes() {
    AnimationAutoRotator::RegisterType();
    AnimationFloatingMarker::RegisterType();
    AssetCustomAnimationBase::RegisterType();
    AssetCustomAnimationWater::RegisterType();
    ParticleSystemHandler::RegisterType();
    AnimationEventParticleSystems::RegisterType();
    CameraBillboard::RegisterType();
    RopeHandler::RegisterType();
    CampRoomModule::RegisterType();
}

}  // namespace Game::Look
