/*
 * Ties the lab building to its marker and its popup. Init creates the marker with two badge types,
 * Deinit removes it, and OnClick chooses between starting the camp tutorial and opening the popup
 * directly.
 */
#include "world/camp/CampEnergyLabComponent.h"

#include "world/camp/CampBuildingMarker.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistration.h"
#include "frame/AppContext.h"
#include "gamestate/models/Models.h"
#include "ui/Popups/EnergyLab/EnergyLabPopup.h"
#include "ui/Screens/MarkerBottomScreen.h"
#include "ui/Tutorial/TutorialScreen.h"
#include "ui/Widgets/Markers/CampComponentMarkerBehaviour.h"
#include "ui/Widgets/SharedComponents/GameNotificationBehaviour.h"

namespace Game::Camp {

void CampEnergyLabComponent::Init() {
    _campComponentMarker = CreateBuildingMarker(
        *transform(), {GameNotificationType::SPIRIT_PLACEMENT, GameNotificationType::SPIRIT_UNLOCK_SLOT});
}

void CampEnergyLabComponent::Deinit() {
    DestroyBuildingMarker(_campComponentMarker);
}

void CampEnergyLabComponent::OnClick() {
    using UI::Tutorial::TutorialScreen;
    // The first visit is the lab's tutorial, whose first step opens the lab.
    const bool firstVisit = AppContext::Models && !AppContext::Models->PlayerModel->IsTutorialIdFinished(TutorialId::TUTORIAL_CAMP);
    // While another tutorial is running this one is not started, and the tap opens the lab
    // directly.
    if (firstVisit && !TutorialScreen::IsAnyTutorialActive()) {
        TutorialScreen::Init(TutorialId::TUTORIAL_CAMP);
        // If the tutorial took hold or has already opened the lab, opening it here would do so a
        // second time. Otherwise the tap falls through to the normal opening and is not lost.
        if (TutorialScreen::IsAnyTutorialActive() || UI::Popups::SpiritChangePopup::EnergyLabPopup::Instance() != nullptr) return;
    }
    UI::Popups::SpiritChangePopup::EnergyLabPopup::Open();
}

void CampEnergyLabComponent::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(CampEnergyLabComponent, CampBaseExtendedComponent, "Game.Camp.CampEnergyLabComponent");
}

}  // namespace Game::Camp
