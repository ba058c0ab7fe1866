/*
 * Holds the player's progress as plain values, lists and shared seen records, and passes them to a
 * visitor through Fields. A new game fills the object with FillWithDefault, while a load can fill
 * the same members through the visitor. Stocks are checked apart from Fields: NonFiniteCount names
 * the bad key, or returns null for a finite count.
 */
#pragma once
// The player's saved state: inventory, seen records, flags, counters and two timers.
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "frame/Utils/DateTime.h"
#include "gamestate/records/RecordEnums.h"
#include "gamestate/records/SeenData.h"

// A declaration is enough, since the definitions are just taken by reference here.
class ISessionDefinitions;

struct InventoryDataSession {
    std::int32_t Id = 0;
    float Count = 0.0f;

    // With this constructor there is no default one: an entry cannot be made without an id and a
    // count, so code that reads a list must supply both.
    InventoryDataSession(std::int32_t id, float count) : Id(id), Count(count) {}

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("Id", s.Id);
        v("Count", s.Count);
    }
    // A stock read back as infinity or NaN (a number out of range) is a damaged save.
    static const char* NonFiniteCount(const InventoryDataSession& s) { return std::isfinite(s.Count) ? nullptr : "Count"; }
};

class PlayerSession {
public:
    std::vector<InventoryDataSession> InventoryMaterials;
    std::vector<InventoryDataSession> SeenInventoryMaterials;
    std::vector<TutorialId> TutorialIdsFinished;
    // Shared pointers: copying the session shares the seen records, while the inventory lists are
    // copied by value.
    std::vector<std::shared_ptr<Model::Quests::QuestSeenData>> QuestSeen;
    std::vector<std::shared_ptr<Model::Quests::PuzzleChallangeSeenData>> DailyPuzzleSeen;
    std::vector<std::shared_ptr<Model::Quests::LocationSeenData>> LocationSeen;
    std::vector<HappenedEventId> HappenedIds;
    std::vector<std::int32_t> Chests;
    std::int32_t StatisticsDigTileCounter = 0;
    std::int32_t StatisticsChestOpenedCounter = 0;
    std::int32_t StatisticsSummonSpiritCounter = 0;
    // Starts at 1, while the counters and TutorialStep start at 0.
    std::int32_t Level = 1;
    std::int32_t TutorialStep = 0;
    DateTime NextFreeEnergyAvailableFrom = DateTime::MinValue();
    DateTime NextRateBoxAt = DateTime::MinValue();

    // New game: the starting materials and both timers at the minimum date.
    void FillWithDefault(const ISessionDefinitions& definitions);

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("InventoryMaterials", s.InventoryMaterials);
        v("SeenInventoryMaterials", s.SeenInventoryMaterials);
        v("TutorialIdsFinished", s.TutorialIdsFinished);
        v("QuestSeen", s.QuestSeen);
        v("DailyPuzzleSeen", s.DailyPuzzleSeen);
        v("LocationSeen", s.LocationSeen);
        v("HappenedIds", s.HappenedIds);
        v("Chests", s.Chests);
        v("StatisticsDigTileCounter", s.StatisticsDigTileCounter);
        v("StatisticsChestOpenedCounter", s.StatisticsChestOpenedCounter);
        v("StatisticsSummonSpiritCounter", s.StatisticsSummonSpiritCounter);
        v("Level", s.Level);
        v("TutorialStep", s.TutorialStep);
        v("NextFreeEnergyAvailableFrom", s.NextFreeEnergyAvailableFrom);
        v("NextRateBoxAt", s.NextRateBoxAt);
    }
};
