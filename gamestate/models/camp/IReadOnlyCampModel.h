/*
 * Declares the abstract views through which readers query the camp without depending on the
 * concrete model. The camp view is the entry point: it hands out a trailer by id as a pointer, and
 * the museum and the sign as references. Their state can only be read here; `GetEvents` alone
 * returns something mutable, because subscribing changes the event object.
 */
#pragma once
// The camp as game and UI code read it: the camp, its trailers, the museum and the sign.
#include <cstdint>
#include <vector>

#include "gamestate/definitions/camp/CampDefinitions.h"
#include "gamestate/models/camp/CampModelEvents.h"

namespace Model::Camp {

class IReadOnlyCampTrailerModel {
public:
    virtual ~IReadOnlyCampTrailerModel() = default;
    // The level record of the trailer's level; null when the game data has none.
    virtual const Definition::Camp::CampTrailerLevelDefinition* GetDefinition() const = 0;
    virtual std::int32_t GetLevel() const = 0;
    virtual std::int32_t GetId() const = 0;
    virtual const std::vector<std::int32_t>& GetInventoryNPCs() const = 0;
    virtual const std::vector<std::int32_t>& GetNPCs() const = 0;
    virtual std::int32_t GetChargeCount() const = 0;
    virtual std::int32_t GetDecorationIdOnSlot(Definition::Camp::CampTrailerDecorationType type) const = 0;
    // −1 asks for any next level.
    virtual bool IsPossibleToUpgrade(std::int32_t upgradeToLevel) const = 0;
};

class IReadOnlyCampMuseumModel {
public:
    virtual ~IReadOnlyCampMuseumModel() = default;
    virtual const Definition::Camp::CampMuseumDefinition* GetDefinition() const = 0;
    virtual std::int32_t GetLevel() const = 0;
    virtual const std::vector<std::int32_t>& GetInventoryArtifacts() const = 0;
    virtual std::int32_t GetChargeCount() const = 0;
};

class IReadOnlyCampSignModel {
public:
    virtual ~IReadOnlyCampSignModel() = default;
    virtual const Definition::Camp::CampSignDefinition* GetDefinition() const = 0;
    virtual std::int32_t GetLevel() const = 0;
    virtual std::int32_t GetChargeCount() const = 0;
};

class IReadOnlyCampModel {
public:
    virtual ~IReadOnlyCampModel() = default;
    // `CampModel` answers with a stored number, refreshed by `RecalculateEnergyCapacityMax`, so
    // after spirits change the value is current only once that has run.
    virtual std::int32_t GetEnergyCapacityMax() const = 0;
    virtual bool IsSpiritSlotPurchased(std::int32_t spiritSlotId) const = 0;
    virtual bool CanPlaceSpiritIntoSlot() const = 0;
    virtual std::int32_t GetLevel() const = 0;
    virtual bool HasTrailerDecorationInInventory(std::int32_t trailerDecorationId) const = 0;
    // A pointer, unlike the museum and the sign, so callers have to allow for an id without a
    // trailer.
    virtual const IReadOnlyCampTrailerModel* GetTrailer(std::int32_t id) const = 0;
    virtual CampModelEvents& GetEvents() = 0;
    virtual bool IsNpcInCamp(std::int32_t npcId) const = 0;
    // `CampModel` returns its own vector by reference: a later change to the inventory shows
    // through it and can invalidate iterators, so copy it before changing the camp inside a loop.
    virtual const std::vector<std::int32_t>& GetInventorySpirits() const = 0;
    virtual const std::vector<std::int32_t>& GetInventorySpiritSlots() const = 0;
    virtual std::int32_t GetSpiritsGeneratedEnergyRegenerationPerHour() const = 0;
    virtual const IReadOnlyCampMuseumModel& GetMuseumModel() const = 0;
    virtual const IReadOnlyCampSignModel& GetSignModel() const = 0;
};

}  // namespace Model::Camp
