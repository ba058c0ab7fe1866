/*
 * Registers the camp's components in a single call and then connects the trailer to its popup.
 * Registering CampManager also installs the links through which the UI reaches the zoom event and
 * the zoom-out.
 */
#include "world/camp/CampComponentTypes.h"

#include "world/camp/CampBaseComponent.h"
#include "world/camp/CampBaseExtendedComponent.h"
#include "world/camp/CampCamera.h"
#include "world/camp/CampEnergyLabComponent.h"
#include "world/camp/CampManager.h"
#include "world/camp/CampMuseumComponent.h"
#include "world/camp/CampPopupOpeners.h"
#include "world/camp/CampSignComponent.h"
#include "world/camp/CampSummoningCircleComponent.h"
#include "world/camp/CampTrailerComponent.h"
#include "world/camp/CampTrailerParticlesComponent.h"
#include "world/camp/CampTrailerUpgradeHandler.h"
#include "world/camp/CampTreasureComponent.h"

namespace Game::Camp {

void RegisterCampComponentTypes() {
    CampManager::RegisterType();
    CampCamera::RegisterType();
    CampBaseComponent::RegisterType();
    CampBaseExtendedComponent::RegisterType();
    CampSignComponent::RegisterType();
    CampMuseumComponent::RegisterType();
    CampEnergyLabComponent::RegisterType();
    CampSummoningCircleComponent::RegisterType();
    CampTreasureComponent::RegisterType();
    CampTrailerParticlesComponent::RegisterType();
    CampTrailerUpgradeHandler::RegisterType();
    CampTrailerComponent::RegisterType();
    // The trailer code calls its popup through this hook and so needs no knowledge of the popup
    // class. While it is empty, a tap that would open the popup only logs a warning.
    CampTrailerComponent::OpenPopup = &OpenTrailerPopup;
}

}  // namespace Game::Camp
