/*
 * Shows the sign's stored charges on its marker and collects them on a tap. Init creates the
 * marker and subscribes Refresh to the sign's charge event, and Deinit undoes both. OnClick and
 * CanIZoomIn read the count from the model and not from the marker.
 */
#include "world/camp/CampSignComponent.h"

#include "world/camp/CampBuildingMarker.h"

#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistration.h"
#include "frame/AppContext.h"
#include "gamestate/commands/camp/CampCommands.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/Models.h"
#include "ui/Screens/MarkerBottomScreen.h"
#include "ui/Widgets/Markers/CampComponentMarkerBehaviour.h"
#include "world/camp/CampChargeDisplay.h"

namespace Game::Camp {

namespace {

std::int32_t CampSignChargeCount() {
    // Missing models count as no charges, which lets the camera zoom in.
    return AppContext::Models ? AppContext::Models->CampModelReadOnly().GetSignModel().GetChargeCount() : 0;
}

}  // namespace

void CampSignComponent::Init() {
    _campComponentMarker = CreateBuildingMarker(*transform());
    if (AppContext::Models)
        _chargeToken = AppContext::Models->CampModelReadOnly().GetEvents().OnSignChargeChanged.Add(this, [this] { Refresh(); });
}

void CampSignComponent::Deinit() {
    // A token of 0 means that nothing was subscribed, as when Init ran without models. Resetting
    // it afterwards makes a second Deinit harmless.
    if (AppContext::Models && _chargeToken != 0) AppContext::Models->CampModelReadOnly().GetEvents().OnSignChargeChanged.Remove(_chargeToken);
    _chargeToken = 0;
    DestroyBuildingMarker(_campComponentMarker);
}

void CampSignComponent::Refresh() {
    auto* marker = _campComponentMarker.Get();
    // The event may fire when the marker's object is already gone, so the handle is checked on
    // each call.
    if (marker == nullptr || !AppContext::Models) return;
    const auto& sign = AppContext::Models->CampModelReadOnly().GetSignModel();
    const std::int32_t count = sign.GetChargeCount();
    const auto* record = count > 0 && AppContext::Definitions ? AppContext::Definitions->GetCampSignDefinitionByLevel(sign.GetLevel())
                                                              : nullptr;
    // At a count of 0 or less this passes no list, which is how the charge display is taken off
    // the marker.
    marker->SetChargeMaterials(ChargeMaterials(record ? &record->ChargeRewards : nullptr, count));
}

bool CampSignComponent::CanIZoomIn() { return CampSignChargeCount() <= 0; }

void CampSignComponent::OnClick() {
    if (CampSignChargeCount() > 0) {
        // Clear before the command runs; clearing afterwards could wipe a display that the charge
        // event had just refreshed.
        if (auto* marker = _campComponentMarker.Get()) marker->SetChargeMaterials(std::nullopt);
        Commands::Camp::CampChargeSignCommand(0, transform());
        return;
    }
    Engine::Log::Info("Click on Sign.");
}

void CampSignComponent::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(CampSignComponent, CampBaseExtendedComponent, "Game.Camp.CampSignComponent");
}

}  // namespace Game::Camp
