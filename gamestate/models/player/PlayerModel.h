#pragma once
// The player's state: the material inventory (experience, energy, camp experience and fame
// are materials too), seen amounts, found chests, tutorials, seen records, happened events,
// statistics, the player level and two timers. Its one intricate operation is the inventory
// add rule, which also levels up the player and the camp, caps energy, books level loot and
// assembles artifacts from their parts.
#include <cstdint>
#include <memory>
#include <vector>

#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/player/IPlayerModelNeighbours.h"
#include "gamestate/models/player/IReadOnlyPlayerModel.h"
#include "gamestate/records/PlayerSession.h"

namespace Model::Player {

class PlayerModel : public IReadOnlyPlayerModel {
public:
    // `definitions` and `neighbours` must outlive the model. The seen records of the session
    // are taken over as the same objects.
    PlayerModel(const PlayerSession& playerSession, const Definition::Definitions& definitions,
                IPlayerModelNeighbours& neighbours);
    PlayerModel(const PlayerModel&) = delete;
    PlayerModel& operator=(const PlayerModel&) = delete;

    // ---- IReadOnlyPlayerModel
    float GetDigTime() const override;
    float GetMovementWalkSpeed() const override;
    float GetMovementClimbSpeed() const override;
    float GetDraggingSpeed() const override;
    bool HasPlayerMaterial(std::int32_t materialId, std::int32_t requiredAmount) const override;
    bool HasPlayerMaterial(const Definition::MaterialPair& materialPair, bool isRequiredAmount) const override;
    bool HasPlayerMaterials(const std::vector<Definition::MaterialPair>& materialPairs,
                            bool isRequiredAmount) const override;
    double GetLevel() const override { return Level; }
    double GetMaterialCountInInventory(std::int32_t materialId) const override;
    const InventoryList& GetMaterialsInventory() const override { return _inventoryMaterials; }
    InventoryList GetMaterialsInventoryByCategory(Definition::MaterialCategoryEnum materialCategory) const override;
    double GetSeenMaterialCountInInventory(std::int32_t materialId) const override;
    void UpdateSeenMaterialCountInInventory(std::int32_t materialId) override;
    PlayerModelEvents& GetEvents() override { return Events; }
    double GetXp() const override;
    double GetFame() const override;
    bool IsQuestSeen(std::int32_t questId, Model::Quests::QuestSeenData::State checkState) const override;
    bool IsPuzzleChallangeSeen(std::int32_t puzzleId,
                               Model::Quests::PuzzleChallangeSeenData::State checkState) const override;
    bool IsHappenedEvent(HappenedEventId happenedEventId) const override;
    double GetCampXp() const override;
    double GetEnergy() const override;
    bool IsTutorialIdFinished(TutorialId tutorialId) const override;
    std::vector<std::int32_t> GetChestsWhichICanOpen() const override;
    void AddLocationSeen(std::int32_t locationId, std::int32_t lastRankSeen) override;
    bool IsSeenLastLocationOnMap(std::int32_t locationId) const override;
    std::int32_t GetLastRankSeen(std::int32_t locationId) const override;
    Model::Quests::PuzzleChallangeSeenData::State GetDailyPuzzleSeenState(std::int32_t puzzleId) const override;
    bool IsFreeEnergyAvailable(const DateTime& serverTime) const override;
    DateTime GetNextFreeEnergyAvailableFrom() const override { return NextFreeEnergyAvailableFrom; }

    // ---- changes, made by commands, models and services
    // A new record: copies of everything except the seen records, which are the model's own objects.
    std::shared_ptr<PlayerSession> Export() const;
    // The inventory add rule; a negative count removes. The change event goes to the listeners
    // present at the moment of the call.
    void AddMaterialToInventory(std::int32_t materialId, float count, bool callOnChangeEvent, bool canEnergyOverflow);
    void AddMaterialToInventory(std::int32_t materialId, std::int32_t count, bool callOnChangeEvent,
                                bool canEnergyOverflow);
    void AddMaterialsToInventory(const std::vector<Definition::MaterialPair>& materials);
    void RemoveMaterialsFromInventory(const std::vector<Definition::MaterialPair>& materials);
    void FinishedTutorialId(TutorialId tutorialId);
    void AddHappenedEvent(HappenedEventId happenedEventId);
    void RemoveHappenedEvent(HappenedEventId happenedEventId);
    bool HasHappenedEvent(HappenedEventId happenedEventId) const { return IsHappenedEvent(happenedEventId); }
    // A stored seen state only rises.
    void AddQuestSeen(std::int32_t questId, Model::Quests::QuestSeenData::State seenState);
    void AddDailyPuzzleSeen(std::int32_t puzzleId, Model::Quests::PuzzleChallangeSeenData::State seenState);
    void AddStatisticsDigTileCount();
    const std::vector<std::int32_t>& GetChests() const { return _chests; }
    void AddChest(std::int32_t chestId);
    void RemoveChest(std::int32_t chestId);
    void SetNextFreeEnergyTime(const DateTime& nextTimeAvailableFrom) {
        NextFreeEnergyAvailableFrom = nextTimeAvailableFrom;
    }
    // Debug time shift: both timers move earlier; an unscheduled or never rate box stays so.
    void MoveTimeForward(std::int32_t seconds);
    void MarkAllUnseenQuestsAsSeenOnMap() {}

    std::int32_t StatisticsDigTileCounter = 0;
    std::int32_t StatisticsChestOpenedCounter = 0;
    std::int32_t StatisticsSummonSpiritCounter = 0;
    std::int32_t Level = 1;
    std::int32_t TutorialStep = 0;
    DateTime NextFreeEnergyAvailableFrom = DateTime::MinValue();
    // Minimum date: not scheduled; maximum date: never.
    DateTime NextRateBoxAt = DateTime::MinValue();
    PlayerModelEvents Events;

    static constexpr const char* LEVEL_UP_POPUP_TITLE = "LEVEL UP";

private:
    using ChangedHandler = Engine::Event<const InventoryMaterialsChangedEvent&>;

    void AddToInventory(InventoryList& list, std::int32_t id, float amount, const ChangedHandler& action,
                        bool callOnChangeEvent, bool canEnergyOverflow);
    void TryToAssembleArtifact(std::int32_t materialId);
    void LevelUpPlayer(InventoryData& entry);
    void LevelUpCamp(InventoryData& entry);
    std::shared_ptr<InventoryData> Find(std::int32_t materialId) const;

    const Definition::Definitions* _definitions;
    IPlayerModelNeighbours* _neighbours;

    InventoryList _inventoryMaterials;
    std::vector<InventoryData> _seenInventoryMaterials;
    std::vector<std::int32_t> _chests;
    std::vector<TutorialId> _tutorialIdsFinished;
    std::vector<std::shared_ptr<Model::Quests::QuestSeenData>> _questSeen;
    std::vector<std::shared_ptr<Model::Quests::PuzzleChallangeSeenData>> _dailyPuzzleSeen;
    std::vector<std::shared_ptr<Model::Quests::LocationSeenData>> _locationSeen;
    std::vector<HappenedEventId> _happenedEventIds;
};

}  // namespace Model::Player
