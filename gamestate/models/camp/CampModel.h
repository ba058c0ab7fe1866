#pragma once
// The camp: its level, the energy lab (placed spirits set the energy capacity and its
// regeneration), the trailers, the museum, the sign and the owned decorations, spirits and
// spirit slots. Built once from the camp record; changed by the camp commands.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/camp/CampBuildingModels.h"
#include "gamestate/models/camp/IReadOnlyCampModel.h"
#include "gamestate/records/CampSession.h"

namespace Model::Camp {

// What the camp reads of the player and the quests; unset entries answer 0 or do nothing.
struct CampModelLinks {
    std::function<double()> GetFame;
    std::function<double()> GetEnergy;
    std::function<void()> CheckToCreateNewQuestline;
};

class CampModel : public IReadOnlyCampModel {
public:
    // `definitions` must outlive the model. Saved ids without game data (trailers, spirits,
    // slots, decorations, artifacts) are logged and left out.
    CampModel(const CampSession& session, const Definition::Definitions& definitions, CampModelLinks links = {});
    CampModel(const CampModel&) = delete;
    CampModel& operator=(const CampModel&) = delete;

    // ---- IReadOnlyCampModel
    std::int32_t GetEnergyCapacityMax() const override { return _energyCapacityMax; }
    bool IsSpiritSlotPurchased(std::int32_t spiritSlotId) const override;
    bool CanPlaceSpiritIntoSlot() const override;
    std::int32_t GetLevel() const override { return Level; }
    bool HasTrailerDecorationInInventory(std::int32_t trailerDecorationId) const override;
    const IReadOnlyCampTrailerModel* GetTrailer(std::int32_t id) const override;
    CampModelEvents& GetEvents() override { return Events; }
    bool IsNpcInCamp(std::int32_t npcId) const override;
    const std::vector<std::int32_t>& GetInventorySpirits() const override { return InventorySpirits; }
    const std::vector<std::int32_t>& GetInventorySpiritSlots() const override { return InventorySpiritSlots; }
    std::int32_t GetSpiritsGeneratedEnergyRegenerationPerHour() const override;
    const IReadOnlyCampMuseumModel& GetMuseumModel() const override { return *Museum; }
    const IReadOnlyCampSignModel& GetSignModel() const override { return *Sign; }

    // ---- used by the commands, the services and the player model
    void RecalculateEnergyCapacityMax();
    double CalculateEnergyRegenerationGain(double seconds) const;
    // Seconds until energy reaches the capacity (negative above it). When nothing
    // regenerates energy, -1 and a log line: there is no such moment.
    double GetTimeToFullEnergyRegeneration() const;
    CampTrailerModel* GetCampTrailer(std::int32_t trailerId);
    // Debug time shift: the charge timestamps move earlier; the energy timestamp stays.
    void MoveTimeForward(std::int32_t seconds);
    std::shared_ptr<CampSession> Export() const;

    const Definition::Definitions& Definitions() const { return *_definitions; }
    const CampModelLinks& Links() const { return _links; }

    std::int32_t Level = 1;
    std::int32_t VisualLevel = 1;
    DateTime EnergySpiritChargeTimestamp;
    std::vector<std::int32_t> Spirits;
    std::vector<std::unique_ptr<CampTrailerModel>> Trailers;
    std::vector<std::int32_t> InventoryDecorations;
    std::vector<std::int32_t> InventorySpirits;
    std::unique_ptr<CampMuseumModel> Museum;
    std::unique_ptr<CampSignModel> Sign;
    std::vector<std::int32_t> InventorySpiritSlots;
    CampModelEvents Events;

private:
    const Definition::Definitions* _definitions;
    CampModelLinks _links;
    std::int32_t _energyCapacityMax = 0;
};

}  // namespace Model::Camp
