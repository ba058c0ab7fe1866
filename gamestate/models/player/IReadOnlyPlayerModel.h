#pragma once
// The player's state as game and UI code read it. Three operations change small reading
// marks (seen amounts, seen locations); everything else is a question.
#include <cstdint>
#include <memory>
#include <vector>

#include "gamestate/definitions/MaterialTypes.h"
#include "gamestate/models/player/InventoryData.h"
#include "gamestate/models/player/PlayerModelEvents.h"
#include "frame/Utils/DateTime.h"
#include "gamestate/records/RecordEnums.h"
#include "gamestate/records/SeenData.h"

namespace Model::Player {

using InventoryList = std::vector<std::shared_ptr<InventoryData>>;

class IReadOnlyPlayerModel {
public:
    virtual ~IReadOnlyPlayerModel() = default;

    // Ten times faster under the speed-game switch.
    virtual float GetDigTime() const = 0;
    virtual float GetMovementWalkSpeed() const = 0;
    virtual float GetMovementClimbSpeed() const = 0;
    virtual float GetDraggingSpeed() const = 0;

    virtual bool HasPlayerMaterial(std::int32_t materialId, std::int32_t requiredAmount) const = 0;
    // Without isRequiredAmount, one of the material is enough.
    virtual bool HasPlayerMaterial(const Definition::MaterialPair& materialPair, bool isRequiredAmount) const = 0;
    // True for an empty list.
    virtual bool HasPlayerMaterials(const std::vector<Definition::MaterialPair>& materialPairs,
                                    bool isRequiredAmount) const = 0;
    virtual double GetLevel() const = 0;
    virtual double GetMaterialCountInInventory(std::int32_t materialId) const = 0;
    // The live list: entries in the order they were created, one per material.
    virtual const InventoryList& GetMaterialsInventory() const = 0;
    // A new list of the live entries of that category, in inventory order.
    virtual InventoryList GetMaterialsInventoryByCategory(Definition::MaterialCategoryEnum materialCategory) const = 0;
    // The amount last shown to the player; the current amount when it was never marked.
    virtual double GetSeenMaterialCountInInventory(std::int32_t materialId) const = 0;
    // Marks the current amount as shown; nothing without an inventory entry.
    virtual void UpdateSeenMaterialCountInInventory(std::int32_t materialId) = 0;
    virtual PlayerModelEvents& GetEvents() = 0;
    virtual double GetXp() const = 0;
    virtual double GetFame() const = 0;
    virtual bool IsQuestSeen(std::int32_t questId, Model::Quests::QuestSeenData::State checkState) const = 0;
    virtual bool IsPuzzleChallangeSeen(std::int32_t puzzleId,
                                       Model::Quests::PuzzleChallangeSeenData::State checkState) const = 0;
    virtual bool IsHappenedEvent(HappenedEventId happenedEventId) const = 0;
    virtual double GetCampXp() const = 0;
    virtual double GetEnergy() const = 0;
    virtual bool IsTutorialIdFinished(TutorialId tutorialId) const = 0;
    // Found chests whose lock is paid for, then the chest materials held whose lock is paid
    // for; duplicates kept.
    virtual std::vector<std::int32_t> GetChestsWhichICanOpen() const = 0;
    // Records the rank last shown and reports the map visit to the analytics.
    virtual void AddLocationSeen(std::int32_t locationId, std::int32_t lastRankSeen) = 0;
    virtual bool IsSeenLastLocationOnMap(std::int32_t locationId) const = 0;
    virtual std::int32_t GetLastRankSeen(std::int32_t locationId) const = 0;
    virtual Model::Quests::PuzzleChallangeSeenData::State GetDailyPuzzleSeenState(std::int32_t puzzleId) const = 0;
    // Callers pass the device's current UTC time.
    virtual bool IsFreeEnergyAvailable(const DateTime& serverTime) const = 0;
    virtual DateTime GetNextFreeEnergyAvailableFrom() const = 0;
};

}  // namespace Model::Player
