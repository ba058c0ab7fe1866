#pragma once
// The camp's buildings: trailers (the home of one NPC each), the museum with its pedestals and
// the camp sign. Each builds up charges from a timestamp that every charge change restarts.
#include <cstdint>
#include <map>
#include <vector>

#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/camp/IReadOnlyCampModel.h"
#include "gamestate/records/CampSession.h"

namespace Model::Camp {

class CampModel;

class CampTrailerModel : public IReadOnlyCampTrailerModel {
public:
    // `camp` must outlive the trailer.
    CampTrailerModel(const CampTrailerSession& session, CampModel& camp);

    const Definition::Camp::CampTrailerLevelDefinition* GetDefinition() const override;
    std::int32_t GetLevel() const override { return Level; }
    std::int32_t GetId() const override { return Id; }
    const std::vector<std::int32_t>& GetInventoryNPCs() const override { return InventoryNPCs; }
    const std::vector<std::int32_t>& GetNPCs() const override { return NPCs; }
    std::int32_t GetChargeCount() const override { return ChargeCount; }
    std::int32_t GetDecorationIdOnSlot(Definition::Camp::CampTrailerDecorationType type) const override;
    bool IsPossibleToUpgrade(std::int32_t upgradeToLevel) const override;

    // An NPC already given or already living here changes nothing, so a repeated gift never
    // lists a resident twice. A level-0 trailer becomes level 1 and the NPC moves in at once.
    void AddNpcToInventory(std::int32_t npcId);
    void MoveNpcFromInvetoryToTrailer(std::int32_t npcId);
    CampTrailerSession Export() const;

    std::int32_t Id = 0;
    std::int32_t Level = 0;
    std::int32_t ChargeCount = 0;
    DateTime ChargeTimestamp;
    std::vector<std::int32_t> NPCs;
    std::vector<std::int32_t> InventoryNPCs;
    std::map<Definition::Camp::CampTrailerDecorationType, std::int32_t> DecorationSlots;

private:
    CampModel* _camp;
};

class CampArtifactSlotModel {
public:
    explicit CampArtifactSlotModel(std::int32_t slotIndex) : SlotIndex(slotIndex) {}
    explicit CampArtifactSlotModel(const CampArtifactSlotSession& session)
        : SlotIndex(session.SlotIndex), ArtifactDefId(session.ArtifactDefId) {}

    std::int32_t SlotIndex = 0;
    std::int32_t ArtifactDefId = 0;  // 0: an empty pedestal
};

class CampMuseumModel : public IReadOnlyCampMuseumModel {
public:
    CampMuseumModel(const CampMuseumSession& session, const Definition::Definitions& definitions);

    const Definition::Camp::CampMuseumDefinition* GetDefinition() const override;
    std::int32_t GetLevel() const override { return Level; }
    const std::vector<std::int32_t>& GetInventoryArtifacts() const override { return InventoryArtifacts; }
    std::int32_t GetChargeCount() const override { return ChargeCount; }

    void AddArtifactToInventory(std::int32_t artifactId);
    void RemoveArtifactFromInventory(std::int32_t artifactId);
    // Artifacts on a pedestal do not count.
    bool HasArtifact(std::int32_t artifactId) const;
    CampMuseumSession Export() const;

    std::int32_t Level = 1;
    std::int32_t ChargeCount = 0;
    DateTime ChargeTimestamp;
    std::vector<CampArtifactSlotModel> ArtifactSlots;  // list position = pedestal index
    std::vector<std::int32_t> InventoryArtifacts;

private:
    const Definition::Definitions* _definitions;
};

class CampSignModel : public IReadOnlyCampSignModel {
public:
    CampSignModel(const CampSignSession& session, const Definition::Definitions& definitions);

    const Definition::Camp::CampSignDefinition* GetDefinition() const override;
    std::int32_t GetLevel() const override { return Level; }
    std::int32_t GetChargeCount() const override { return ChargeCount; }
    CampSignSession Export() const;

    std::int32_t Level = 1;
    std::int32_t ChargeCount = 0;
    DateTime ChargeTimestamp;

private:
    const Definition::Definitions* _definitions;
};

}  // namespace Model::Camp
