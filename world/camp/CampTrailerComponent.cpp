/*
 * Runs one camp trailer, chosen by TrailerId, from its locked state at level 0 to its popup. Init
 * finds the upgrade handler, makes the marker, subscribes to the camp events and draws the present
 * state; the events then lead to the refresh methods, which read the model anew each time. OnClick
 * tries collecting charges first, then unlocking, then the popup. Model, definitions, marker,
 * handler and NPC may each be absent, so every use checks for them.
 */
#include "world/camp/CampTrailerComponent.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Templates.h"
#include "frame/AppContext.h"
#include "gamestate/commands/camp/CampCommands.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/Models.h"
#include "ui/Screens/MarkerBottomScreen.h"
#include "ui/Widgets/Markers/CampComponentMarkerBehaviour.h"
#include "world/camp/CampChargeDisplay.h"
#include "world/camp/CampTrailerUpgradeHandler.h"

namespace Game::Camp {

namespace {

bool TrailerNpcListContains(const std::vector<std::int32_t>& list, std::int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

const Model::Camp::IReadOnlyCampTrailerModel* CampTrailerComponent::Trailer() const {
    // The result is null without models, and callers treat that as a trailer with nothing to show
    // or do.
    return AppContext::Models ? AppContext::Models->CampModelReadOnly().GetTrailer(TrailerId) : nullptr;
}

std::int32_t CampTrailerComponent::NpcId() const {
    const auto* record = AppContext::Definitions ? AppContext::Definitions->GetCampTrailerDefinition(TrailerId) : nullptr;
    // An id of 0 stands for a missing definition record.
    return record ? record->NpcId : 0;
}

void CampTrailerComponent::Init() {
    // The handler and the marker must be in place before the refresh calls below, which skip
    // whichever one is missing.
    _trailerUpgradeHandler = GetComponent<CampTrailerUpgradeHandler>();
    _campComponentMarker = UI::Screens::MarkerBottomScreen::CreateCampComponentMarker(transform()->position());
    if (AppContext::Models) {
        auto& events = AppContext::Models->CampModelReadOnly().GetEvents();
        // A new camp level can change whether this trailer may be upgraded, so only the upgrade
        // marker is redrawn.
        events.OnCampLevelUp.Add(this, [this] { RefreshUpgradeMarker(); });
        events.OnTrailerLevelUp.Add(this, [this](const Model::Camp::CampTrailerLevelUpEvent& e) { OnCampTrailerLevelUp(e); });
        events.OnTrailerDecorationPlaced.Add(this, [this] { RefreshDecorations(); });
        // The event's content is ignored: a change on another trailer also redraws this one, which
        // costs a little work but gives the same result.
        events.OnTrailerChargeChanged.Add(this, [this](const Model::Camp::CampTrailerChargeChangedEvent&) { OnTrailerChargeChanged(); });
        // Deinit unsubscribes only if this was set, so an Init without models leaves nothing to
        // undo.
        _subscribed = true;
    }
    RefreshDecorations();
    RefreshUpgradeMarker();
    // The NPC is placed in the scene only while it is still in the inventory list, that is, before
    // it has been moved into its trailer.
    if (const auto* trailer = Trailer(); trailer && !trailer->GetInventoryNPCs().empty() && TrailerNpcListContains(trailer->GetInventoryNPCs(), NpcId())) {
        // The template's name is the folder followed by the NPC id, so id 7 gives the folder name
        // with 7 at the end.
        const Engine::TemplateRef npcTemplate{std::string(NPC_TEMPLATE_FOLDER) + std::to_string(NpcId())};
        if (Engine::GameObject* npc = Engine::Instantiate(npcTemplate)) {
            npc->transform()->SetPositionAndRotation(transform()->position(), Engine::Quaternion::Euler(0, 180, 0));
            _npc = npc;
        }
    }
    OnTrailerChargeChanged();
}

void CampTrailerComponent::Deinit() {
    if (_subscribed && AppContext::Models) {
        auto& events = AppContext::Models->CampModelReadOnly().GetEvents();
        events.OnCampLevelUp.RemoveOwner(this);
        events.OnTrailerLevelUp.RemoveOwner(this);
        events.OnTrailerDecorationPlaced.RemoveOwner(this);
        events.OnTrailerChargeChanged.RemoveOwner(this);
    }
    _subscribed = false;
    if (auto* marker = _campComponentMarker.Get()) Engine::Destroy(marker->gameObject());
    // Emptying the handle makes later refreshes find no marker and return.
    _campComponentMarker = {};
}

void CampTrailerComponent::RefreshDecorations() {
    using Definition::Camp::CampTrailerDecorationType;
    const auto* trailer = Trailer();
    CampTrailerUpgradeHandler* look = _trailerUpgradeHandler.Get();
    if (look != nullptr) {
        // Level 0 and a missing model are drawn alike, with all upgrade visuals hidden.
        if (trailer != nullptr && trailer->GetLevel() > 0) {
            // HideAllVisualUpgrades may have run while the trailer was locked, so the handler's
            // object is switched on before its slots are set.
            look->gameObject()->SetActive(true);
            for (auto type : {CampTrailerDecorationType::BODY, CampTrailerDecorationType::DOOR, CampTrailerDecorationType::ROOF,
                              CampTrailerDecorationType::STAIRS, CampTrailerDecorationType::WINDOW}) {
                const auto* decoration = AppContext::Definitions ? AppContext::Definitions->GetCampTrailerDecorationDefinition(
                                                                       trailer->GetDecorationIdOnSlot(type))
                                                                 : nullptr;
                if (decoration == nullptr) {
                    Engine::Log::Warning("Trailer " + std::to_string(TrailerId) + ": no decoration record on slot " +
                                         std::to_string(static_cast<int>(type)));
                    // One slot without a record keeps its present look, and the remaining slots
                    // are still updated.
                    continue;
                }
                // The look follows the decoration's cost type used as a number, not the trailer's
                // own level. Reordering that enum would therefore change which visuals appear.
                look->SetUpgradeToLevel(type, static_cast<int>(decoration->CostType));
            }
        } else {
            look->HideAllVisualUpgrades();
        }
    }
    // The offset is added to the trailer's position, so a trailer at (10, 0, 5) has its NPC at
    // (12, 0, 3). It is recomputed from the trailer each time, so repeated refreshes do not add
    // up.
    if (Engine::GameObject* npc = _npc.Get()) npc->transform()->SetPosition(transform()->position() + Engine::Vector3{2, 0, -2});
}

void CampTrailerComponent::RefreshUpgradeMarker() {
    const auto* trailer = Trailer();
    // A missing trailer switches the upgrade marker off instead of leaving an old one showing.
    if (auto* marker = _campComponentMarker.Get()) marker->SetUpgradeMarker(trailer != nullptr && trailer->IsPossibleToUpgrade(-1));
}

void CampTrailerComponent::OnTrailerChargeChanged() {
    auto* marker = _campComponentMarker.Get();
    const auto* trailer = Trailer();
    if (marker == nullptr || trailer == nullptr) return;
    const std::int32_t count = trailer->GetChargeCount();
    // Rewards depend on the trailer's level alone, so trailers of equal level share a record. A
    // count of 2 with a reward amount of 15 is shown as 30.
    const auto* level =
        count > 0 && AppContext::Definitions ? AppContext::Definitions->GetCampTrailerLevelDefinition(trailer->GetLevel()) : nullptr;
    marker->SetChargeMaterials(ChargeMaterials(level ? &level->ChargeRewards : nullptr, count));
}

void CampTrailerComponent::OnCampTrailerLevelUp(const Model::Camp::CampTrailerLevelUpEvent& e) {
    // Level-up events arrive for all trailers, so those with another id are dropped.
    if (e.Id != TrailerId) return;
    RefreshUpgradeMarker();
    RefreshDecorations();
}

bool CampTrailerComponent::CanIZoomIn() {
    const auto* trailer = Trailer();
    // Zooming needs an unlocked trailer with someone in it and no charges waiting. An unlocked but
    // empty trailer still opens its popup on a tap, only without the camera flight.
    return trailer != nullptr && trailer->GetLevel() > 0 && !trailer->GetNPCs().empty() && trailer->GetChargeCount() <= 0;
}

void CampTrailerComponent::OnClick() {
    Engine::Log::Info("Click on Trailer. (" + std::to_string(TrailerId) + ")");
    const auto* trailer = Trailer();
    if (trailer == nullptr) return;
    // Stored charges come before everything else, so a tap that collects never also opens the
    // popup.
    if (trailer->GetChargeCount() > 0) {
        if (auto* marker = _campComponentMarker.Get()) marker->SetChargeMaterials(std::nullopt);
        Commands::Camp::CampChargeTrailerCommand(TrailerId, 0, transform());
        return;
    }
    if (trailer->GetLevel() == 0) {
        const std::int32_t npcId = NpcId();
        // Without its NPC in the inventory a locked trailer does not react to the tap.
        if (!TrailerNpcListContains(trailer->GetInventoryNPCs(), npcId)) return;
        // Constructing the command carries it out. It returns nothing here, so success is read
        // from the trailer's level straight afterwards, through the same model pointer.
        Commands::Camp::CampTrailerUpgradeCommand{TrailerId};
        // A refused upgrade (not enough fame) leaves the NPC waiting beside its trailer.
        if (trailer->GetLevel() == 0) return;
        // The NPC moves in only after the upgrade has gone through; moving it earlier could leave
        // it inside a trailer that is still at level 0.
        Commands::Camp::CampTrailerMoveNpcToTrailerFromInventoryCommand{npcId};
        return;
    }
    // The opener is filled in by RegisterCampComponentTypes and may be empty if that has not run.
    if (OpenPopup)
        OpenPopup(*this);
    else
        Engine::Log::Warning("Trailer " + std::to_string(TrailerId) + ": no trailer popup opener");
}

void CampTrailerComponent::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(CampTrailerComponent, CampBaseComponent, "Game.Camp.CampTrailerComponent",
                                      field("TrailerId", &CampTrailerComponent::TrailerId));
}

}  // namespace Game::Camp
