/*
 * Turns the saved camp record into live trailers, museum, sign and spirit lists, answers questions
 * about them, and writes them back into a record. The constructor drops or repairs saved entries
 * that have no game data, so later code can look up the kept spirits without a missing-definition
 * error. Trailers hold a pointer back to the camp and reach the game data and the link callbacks
 * through it, while the museum and the sign hold the definitions themselves. Maximum energy is
 * stored and must be recalculated after the spirit list changes; regeneration is worked out afresh
 * on each call.
 */
#include "gamestate/models/camp/CampModel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frame/AppContext.h"
#include "frame/DebugLog.h"
#include "gamestate/definitions/ValueParsers.h"
#include "gamestate/models/ModelDates.h"

namespace Model::Camp {

using Definition::ConfigDefinition;
using Definition::Camp::CampTrailerDecorationType;

namespace {

bool contains(const std::vector<std::int32_t>& list, std::int32_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// The result tells whether the id was there, which lets a caller stop when there is nothing to
// move. Only the first match goes, so a duplicate would remain.
bool removeFirst(std::vector<std::int32_t>& list, std::int32_t id) {
    auto it = std::find(list.begin(), list.end(), id);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

void reportDropped(const char* what, std::int32_t id) {
    DebugLog::Log(std::string("DEBUG - CAMP - saved ") + what + " " + std::to_string(id) +
                      " has no game data and is left out",
                  true);
}

// The ids of `saved` that have game data, in order; the others are logged and left out.
template <class Known>
std::vector<std::int32_t> knownIds(const std::vector<std::int32_t>& saved, const char* what, Known known) {
    std::vector<std::int32_t> kept;
    for (std::int32_t id : saved) {
        if (known(id))
            kept.push_back(id);
        else
            reportDropped(what, id);
    }
    return kept;
}

// Whether a strict lookup finds the id.
template <class Lookup>
bool found(Lookup lookup) {
    // Adapts a lookup that throws to a yes or no answer. Only the missing-definition error counts
    // as "no"; any other exception still reaches the caller.
    try {
        lookup();
        return true;
    } catch (const Definition::DefinitionNotFoundError&) {
        return false;
    }
}

}  // namespace

// ---- trailers

CampTrailerModel::CampTrailerModel(const CampTrailerSession& session, CampModel& camp)
    : Id(session.Id),
      Level(session.Level),
      ChargeCount(session.ChargeCount),
      ChargeTimestamp(session.ChargeTimestamp),
      NPCs(session.NPCs),
      InventoryNPCs(session.InventoryNPCs),
      _camp(&camp) {
    // The record has one field per decoration type and the model has a map. Each field gets an
    // entry here, even when its id is 0, and Export reverses the mapping.
    DecorationSlots[CampTrailerDecorationType::BODY] = session.DecorationBodyId;
    DecorationSlots[CampTrailerDecorationType::STAIRS] = session.DecorationStairsId;
    DecorationSlots[CampTrailerDecorationType::DOOR] = session.DecorationDoorId;
    DecorationSlots[CampTrailerDecorationType::ROOF] = session.DecorationRoofId;
    DecorationSlots[CampTrailerDecorationType::WINDOW] = session.DecorationWindowId;
}

const Definition::Camp::CampTrailerLevelDefinition* CampTrailerModel::GetDefinition() const {
    return _camp->Definitions().GetCampTrailerLevelDefinition(Level);
}

std::int32_t CampTrailerModel::GetDecorationIdOnSlot(CampTrailerDecorationType type) const {
    auto it = DecorationSlots.find(type);
    return it == DecorationSlots.end() ? 0 : it->second;
}

bool CampTrailerModel::IsPossibleToUpgrade(std::int32_t upgradeToLevel) const {
    // A level-0 trailer is not upgraded by this route: it becomes level 1 when AddNpcToInventory
    // gives it an NPC.
    if (Level == 0) return false;
    const auto* next = _camp->Definitions().GetCampTrailerLevelDefinition(Level + 1);
    if (next == nullptr) return false;
    // Without a fame link the fame counts as 0, so only a level that requires no fame can be
    // reached.
    const double fame = _camp->Links().GetFame ? _camp->Links().GetFame() : 0.0;
    // -1 asks for whatever level comes next; any other value must name exactly that level. A level
    // 2 trailer with enough fame accepts -1 or 3, but not 4.
    return fame >= next->FameReq && (upgradeToLevel == -1 || upgradeToLevel == next->Level);
}

void CampTrailerModel::AddNpcToInventory(std::int32_t npcId) {
    if (contains(InventoryNPCs, npcId) || contains(NPCs, npcId)) return;
    InventoryNPCs.push_back(npcId);
    // The level is raised before the move because the move may run the questline callback, and
    // IsNpcInCamp ignores residents of a level-0 trailer.
    if (Level == 0) Level = 1;
    MoveNpcFromInvetoryToTrailer(npcId);
}

void CampTrailerModel::MoveNpcFromInvetoryToTrailer(std::int32_t npcId) {
    // An NPC that is not in the inventory is not moved in, and the questline callback does not run
    // for it.
    if (!removeFirst(InventoryNPCs, npcId)) return;
    NPCs.push_back(npcId);
    // Called after both lists are updated, so the callback already finds the NPC among the
    // residents. The link is optional.
    if (_camp->Links().CheckToCreateNewQuestline) _camp->Links().CheckToCreateNewQuestline();
}

CampTrailerSession CampTrailerModel::Export() const {
    CampTrailerSession session;
    session.Level = Level;
    session.Id = Id;
    session.ChargeCount = ChargeCount;
    session.ChargeTimestamp = ChargeTimestamp;
    session.NPCs = NPCs;
    session.InventoryNPCs = InventoryNPCs;
    session.DecorationBodyId = GetDecorationIdOnSlot(CampTrailerDecorationType::BODY);
    session.DecorationDoorId = GetDecorationIdOnSlot(CampTrailerDecorationType::DOOR);
    session.DecorationRoofId = GetDecorationIdOnSlot(CampTrailerDecorationType::ROOF);
    session.DecorationStairsId = GetDecorationIdOnSlot(CampTrailerDecorationType::STAIRS);
    session.DecorationWindowId = GetDecorationIdOnSlot(CampTrailerDecorationType::WINDOW);
    return session;
}

// ---- museum

CampMuseumModel::CampMuseumModel(const CampMuseumSession& session, const Definition::Definitions& definitions)
    : Level(session.Level),
      ChargeCount(session.ChargeCount),
      ChargeTimestamp(session.ChargeTimestamp),
      _definitions(&definitions) {
    auto known = [&](std::int32_t id) { return found([&] { definitions.GetCampArtifactDefinition(id); }); };
    for (const auto& slot : session.ArtifactSlots) {
        CampArtifactSlotModel model(slot);
        // 0 is an empty pedestal and needs no lookup. A negative id is refused without one, and a
        // positive id must have game data.
        if (model.ArtifactDefId < 0 || (model.ArtifactDefId > 0 && !known(model.ArtifactDefId))) {
            reportDropped("museum artifact", model.ArtifactDefId);
            // The pedestal is emptied but stays in the list, because list position is the pedestal
            // index: leaving out the second of three would turn the third into the second.
            model.ArtifactDefId = 0;
        }
        ArtifactSlots.push_back(model);
    }
    // Adding through the method also removes duplicates: saved ids 7, 7, 9 become 7, 9.
    for (std::int32_t id : knownIds(session.InventoryArtifacts, "museum artifact", known))
        AddArtifactToInventory(id);
}

const Definition::Camp::CampMuseumDefinition* CampMuseumModel::GetDefinition() const {
    return _definitions->GetCampMuseumDefinitionByLevel(Level);
}

void CampMuseumModel::AddArtifactToInventory(std::int32_t artifactId) {
    if (!contains(InventoryArtifacts, artifactId)) InventoryArtifacts.push_back(artifactId);
}

void CampMuseumModel::RemoveArtifactFromInventory(std::int32_t artifactId) {
    removeFirst(InventoryArtifacts, artifactId);
}

bool CampMuseumModel::HasArtifact(std::int32_t artifactId) const { return contains(InventoryArtifacts, artifactId); }

CampMuseumSession CampMuseumModel::Export() const {
    CampMuseumSession session;
    session.Level = Level;
    session.ChargeCount = ChargeCount;
    session.ChargeTimestamp = ChargeTimestamp;
    for (const auto& slot : ArtifactSlots) session.ArtifactSlots.push_back({slot.SlotIndex, slot.ArtifactDefId});
    session.InventoryArtifacts = InventoryArtifacts;
    return session;
}

// ---- sign

CampSignModel::CampSignModel(const CampSignSession& session, const Definition::Definitions& definitions)
    : Level(session.Level),
      ChargeCount(session.ChargeCount),
      ChargeTimestamp(session.ChargeTimestamp),
      _definitions(&definitions) {}

const Definition::Camp::CampSignDefinition* CampSignModel::GetDefinition() const {
    return _definitions->GetCampSignDefinitionByLevel(Level);
}

CampSignSession CampSignModel::Export() const {
    CampSignSession session;
    session.Level = Level;
    session.ChargeCount = ChargeCount;
    session.ChargeTimestamp = ChargeTimestamp;
    return session;
}

// ---- camp

CampModel::CampModel(const CampSession& session, const Definition::Definitions& definitions, CampModelLinks links)
    : _definitions(&definitions), _links(std::move(links)) {
    Level = session.Level;
    VisualLevel = session.VisualLevel;
    // A saved minimum date is replaced by the server time, so an interval measured from it does
    // not span the whole date range.
    EnergySpiritChargeTimestamp = session.EnergySpiritChargeTimestamp == DateTime::MinValue()
                                      ? AppContext::ServerTime
                                      : session.EnergySpiritChargeTimestamp;
    auto knownSpirit = [&](std::int32_t id) { return found([&] { definitions.GetSpiritDefinition(id); }); };
    // Spirits without game data must go before any energy calculation, since those use the strict
    // lookup, which throws for an unknown id.
    Spirits = knownIds(session.Spirits, "spirit", knownSpirit);
    for (const auto& trailer : session.Trailers) {
        if (definitions.GetCampTrailerDefinition(trailer.Id) == nullptr) {
            reportDropped("trailer", trailer.Id);
            continue;
        }
        // Searches the trailers built so far, so the first entry with an id wins and ids stay
        // unique in the list.
        if (GetCampTrailer(trailer.Id) != nullptr) {
            DebugLog::Log("DEBUG - CAMP - saved trailer " + std::to_string(trailer.Id) +
                              " is listed twice; the first one is kept",
                          true);
            continue;
        }
        // The trailer keeps the address of this camp, so the camp must stay in place for as long
        // as its trailers exist.
        Trailers.push_back(std::make_unique<CampTrailerModel>(trailer, *this));
        if (Trailers.back()->Level < 0) {
            DebugLog::Log("DEBUG - CAMP - saved trailer " + std::to_string(trailer.Id) + " has level " +
                              std::to_string(trailer.Level) + "; read as 0",
                          true);
            // Level 0 is the value the other methods test for an unoccupied trailer; a negative
            // level would pass IsNpcInCamp as occupied.
            Trailers.back()->Level = 0;
        }
    }
    // This lookup reports a missing id with null instead of an exception, so it needs no wrapper.
    InventoryDecorations = knownIds(session.InventoryDecorations, "decoration", [&](std::int32_t id) {
        return definitions.GetCampTrailerDecorationDefinition(id) != nullptr;
    });
    InventorySpirits = knownIds(session.InventorySpirits, "spirit", knownSpirit);
    InventorySpiritSlots = knownIds(session.InventorySpiritSlots, "spirit slot", [&](std::int32_t id) {
        return definitions.GetSpiritSlotDefinition(id) != nullptr;
    });
    // Slots without a price belong to the player from the start. They are added after the saved
    // list is read, which would otherwise overwrite them, and the check keeps a slot already saved
    // from counting twice in CanPlaceSpiritIntoSlot.
    for (const auto* slot : definitions.GetSpiritSlotDefinitions())
        if (slot->Prices.empty() && !contains(InventorySpiritSlots, slot->Id)) InventorySpiritSlots.push_back(slot->Id);
    Museum = std::make_unique<CampMuseumModel>(session.Museum, definitions);
    Sign = std::make_unique<CampSignModel>(session.Sign, definitions);
    // Runs last because it needs the filtered spirit list.
    RecalculateEnergyCapacityMax();
}

bool CampModel::IsSpiritSlotPurchased(std::int32_t spiritSlotId) const {
    if (contains(InventorySpiritSlots, spiritSlotId)) return true;
    const auto* slot = _definitions->GetSpiritSlotDefinition(spiritSlotId);
    // An id that is neither owned nor defined is an error here, not simply an unpurchased slot.
    if (slot == nullptr) throw Definition::DefinitionNotFoundError("camp_spirit_slots", std::to_string(spiritSlotId));
    return slot->Prices.empty();
}

bool CampModel::CanPlaceSpiritIntoSlot() const {
    // Compares counts only: with 2 spirits placed and 3 slots owned there is room, provided a
    // spirit waits in the inventory; with 3 placed there is none.
    return Spirits.size() < InventorySpiritSlots.size() && !InventorySpirits.empty();
}

bool CampModel::HasTrailerDecorationInInventory(std::int32_t trailerDecorationId) const {
    return contains(InventoryDecorations, trailerDecorationId);
}

const IReadOnlyCampTrailerModel* CampModel::GetTrailer(std::int32_t id) const {
    for (const auto& trailer : Trailers)
        if (trailer->Id == id) return trailer.get();
    return nullptr;
}

CampTrailerModel* CampModel::GetCampTrailer(std::int32_t trailerId) {
    for (const auto& trailer : Trailers)
        if (trailer->Id == trailerId) return trailer.get();
    return nullptr;
}

bool CampModel::IsNpcInCamp(std::int32_t npcId) const {
    return std::any_of(Trailers.begin(), Trailers.end(),
                       [&](const auto& trailer) { return trailer->Level != 0 && contains(trailer->NPCs, npcId); });
}

std::int32_t CampModel::GetSpiritsGeneratedEnergyRegenerationPerHour() const {
    // Rounds to the nearest whole number; in the default rounding mode a half goes to the even
    // neighbour, so 2.5 gives 2 and 3.5 gives 4.
    return static_cast<std::int32_t>(std::nearbyint(static_cast<float>(CalculateEnergyRegenerationGain(3600.0))));
}

void CampModel::RecalculateEnergyCapacityMax() {
    float sum = 0.0f;
    for (std::int32_t spiritId : Spirits)
        sum += static_cast<float>(_definitions->GetSpiritDefinition(spiritId).EnergyCapacity);
    // The configured minimum is added to the spirits' total, not used as a lower limit: 100 with
    // spirits of 15 and 20 gives 135.
    sum += static_cast<float>(Definition::Values::ParseInt(
        _definitions->GetConfigDefinition(ConfigDefinition::CONFIG_ENERGY_MIN_CAPACITY).Value));
    const auto capacity = static_cast<std::int32_t>(std::nearbyint(sum));
    const bool changed = capacity != _energyCapacityMax;
    // Stored before the event is raised, so listeners read the new value. An unchanged capacity
    // raises nothing.
    _energyCapacityMax = capacity;
    if (changed) Events.OnEnergyCapacityMaxChanged.Raise();
}

double CampModel::CalculateEnergyRegenerationGain(double seconds) const {
    double gain = 0.0;
    // Rates are per hour. Spirits of 6 and 4 with a configured minimum of 2 give 3 + 2 + 1 = 6
    // over 1800 seconds.
    for (std::int32_t spiritId : Spirits)
        gain += _definitions->GetSpiritDefinition(spiritId).EnergyRegeneration * seconds / 3600.0;
    const auto& setting = _definitions->GetConfigDefinition(ConfigDefinition::CONFIG_ENERGY_MIN_REGENERATION);
    gain += static_cast<double>(Definition::Values::ParseReal(setting.Value)) * seconds / 3600.0;
    return gain < 0.0 ? 0.0 : gain;
}

double CampModel::GetTimeToFullEnergyRegeneration() const {
    const float energy = _links.GetEnergy ? static_cast<float>(_links.GetEnergy()) : 0.0f;
    const float missing = static_cast<float>(_energyCapacityMax) - energy;
    const double perSecond = CalculateEnergyRegenerationGain(1.0);
    // The negated comparison also catches NaN, which the clamp to zero in
    // CalculateEnergyRegenerationGain lets through. Dividing by such a rate would give no usable
    // time.
    if (!(perSecond > 0.0) || !std::isfinite(perSecond)) {
        DebugLog::Log("DEBUG - CAMP - energy does not regenerate (no spirit and no minimum regeneration); "
                      "there is no time to full energy",
                      true);
        return -1.0;
    }
    // In seconds: 30 missing energy at 36 per hour, or 0.01 per second, takes 3000.
    return missing / perSecond;
}

void CampModel::MoveTimeForward(std::int32_t seconds) {
    bool anyClamped = false;
    auto shift = [&](DateTime& time) {
        bool clamped = false;
        // Moving a timestamp back makes more time appear to have passed: after a shift of 60, a
        // charge begun at 12:00 counts from 11:59.
        time = ModelDates::AddSeconds(time, -static_cast<double>(seconds), &clamped);
        // Remembers a clamp on any timestamp, so the whole shift logs one line at most.
        anyClamped = anyClamped || clamped;
    };
    shift(Museum->ChargeTimestamp);
    shift(Sign->ChargeTimestamp);
    for (auto& trailer : Trailers) shift(trailer->ChargeTimestamp);
    if (anyClamped)
        DebugLog::Log("DEBUG - CAMP - time shift of " + std::to_string(seconds) +
                          " s stopped at the date range; charge timestamps clamped",
                      true);
}

std::shared_ptr<CampSession> CampModel::Export() const {
    // Builds a new record on each call, with the buildings exporting their own parts. Maximum
    // energy is not written, because the constructor derives it again from the spirits and the
    // configuration.
    auto session = std::make_shared<CampSession>();
    session->Level = Level;
    session->VisualLevel = VisualLevel;
    session->EnergySpiritChargeTimestamp = EnergySpiritChargeTimestamp;
    session->Spirits = Spirits;
    for (const auto& trailer : Trailers) session->Trailers.push_back(trailer->Export());
    session->Museum = Museum->Export();
    session->Sign = Sign->Export();
    session->InventoryDecorations = InventoryDecorations;
    session->InventorySpirits = InventorySpirits;
    session->InventorySpiritSlots = InventorySpiritSlots;
    return session;
}

}  // namespace Model::Camp
