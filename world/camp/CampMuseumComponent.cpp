/*
 * Keeps the museum's marker and pedestals in step with the camp model. Init creates the marker,
 * subscribes to the charge and artifact events and draws both once; after that the events drive
 * Refresh and RefreshPedestals. A tap reads the charge count directly from the model, so
 * CanIZoomIn and OnClick decide by the same number.
 */
#include "world/camp/CampMuseumComponent.h"

#include "world/camp/CampBuildingMarker.h"

#include <memory>

#include "engine/Transform.h"
#include "engine/scene/ComponentRegistration.h"
#include "frame/AppContext.h"
#include "gamestate/commands/camp/CampCommands.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/Models.h"
#include "ui/Popups/Museum/MuseumPopupBehaviour.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Screens/MarkerBottomScreen.h"
#include "ui/Widgets/Markers/CampComponentMarkerBehaviour.h"
#include "world/camp/CampChargeDisplay.h"

namespace Game::Camp {

namespace {

std::int32_t MuseumChargeCount() {
    // Without models the count is 0, so the museum then behaves as one with nothing to collect.
    return AppContext::Models ? AppContext::Models->CampModelReadOnly().GetMuseumModel().GetChargeCount() : 0;
}

}  // namespace

void CampMuseumComponent::Init() {
    _campComponentMarker = CreateBuildingMarker(*transform());
    if (AppContext::Models) {
        auto& events = AppContext::Models->CampModelReadOnly().GetEvents();
        events.OnMuseumChargeChanged.Add(this, [this] { Refresh(); });
        events.OnMuseumArtifactsChanged.Add(this, [this] { RefreshPedestals(); });
    }
    // The events report only later changes, so the present state is drawn here. The marker must
    // already exist, as Refresh returns without one.
    Refresh();
    RefreshPedestals();
}

void CampMuseumComponent::Deinit() {
    if (AppContext::Models) {
        auto& events = AppContext::Models->CampModelReadOnly().GetEvents();
        // The callbacks capture this, so they must be gone before the component is.
        events.OnMuseumChargeChanged.RemoveOwner(this);
        events.OnMuseumArtifactsChanged.RemoveOwner(this);
    }
    DestroyBuildingMarker(_campComponentMarker);
}

void CampMuseumComponent::Refresh() {
    auto* marker = _campComponentMarker.Get();
    if (marker == nullptr || !AppContext::Models) return;
    const auto& museum = AppContext::Models->CampModelReadOnly().GetMuseumModel();
    const std::int32_t count = museum.GetChargeCount();
    // The level record is looked up only when there is something to show.
    const auto* record = count > 0 && AppContext::Definitions
                             ? AppContext::Definitions->GetCampMuseumDefinitionByLevel(museum.GetLevel())
                             : nullptr;
    // A count of 3 with a reward amount of 20 shows 60. Charges without a record give an empty
    // list, whereas a count of 0 gives no list at all.
    marker->SetChargeMaterials(ChargeMaterials(record ? &record->ChargeRewards : nullptr, count));
}

void CampMuseumComponent::RefreshPedestals() {
    if (!AppContext::Models) return;
    const auto& slots = AppContext::Models->CampModel->Museum->ArtifactSlots;
    // Pedestals beyond the slot list are switched off: with 4 pedestals and 2 slots, the last two
    // stay hidden. An unset pedestal entry is skipped but still uses up its index.
    for (std::size_t i = 0; i < PedestalArtifacts.size(); ++i)
        if (Engine::GameObject* artifact = PedestalArtifacts[i].Get())
            artifact->SetActive(i < slots.size() && slots[i].ArtifactDefId > 0);
}

bool CampMuseumComponent::CanIZoomIn() { return MuseumChargeCount() <= 0; }

void CampMuseumComponent::OnClick() {
    if (MuseumChargeCount() > 0) {
        // The marker is cleared first, so that whatever the command reports afterwards has the
        // last word on it.
        if (auto* marker = _campComponentMarker.Get()) marker->SetChargeMaterials(std::nullopt);
        Commands::Camp::CampChargeMuseumCommand(0, transform());
        return;
    }
    if (auto* popup = UI::Popups::PopupManager::GetPopup<UI::Popups::MuseumPopup::MuseumPopupBehaviour>())
        popup->Init(std::make_shared<UI::Popups::PopupConfig>());
}

void CampMuseumComponent::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(CampMuseumComponent, CampBaseExtendedComponent, "Game.Camp.CampMuseumComponent",
                                      field("PedestalArtifacts", &CampMuseumComponent::PedestalArtifacts));
}

}  // namespace Game::Camp
