#pragma once
// What the player's inventory rule and the player commands reach outside the player model:
// the camp, the quests, the level being played, the level-up popup and the analytics. The
// models container answers these from the models it holds; tests give small fakes.
#include <cstdint>
#include <string>
#include <vector>

#include "gamestate/definitions/MaterialTypes.h"
#include "frame/Utils/DateTime.h"

namespace Model::Player {

class IPlayerModelNeighbours {
public:
    virtual ~IPlayerModelNeighbours() = default;

    // ---- camp
    virtual std::int32_t GetCampLevel() const = 0;
    virtual void IncreaseCampLevel() = 0;
    virtual void RaiseCampLevelUp() = 0;
    // The placed spirits' capacities plus the minimum capacity, rounded.
    virtual double GetEnergyCapacityMax() const = 0;
    virtual void AddArtifactToMuseumInventory(std::int32_t artifactId) = 0;
    // Every energy grant restarts the spirits' regeneration interval at this time.
    virtual void SetEnergySpiritChargeTimestamp(const DateTime& time) = 0;
    virtual double CalculateEnergyRegenerationGain(std::int32_t seconds) const = 0;

    // ---- quests
    virtual void CheckToCreateNewQuestline() = 0;

    // ---- the level being played: false outside a level.
    virtual bool AddToCurrentLevelLoot(std::int32_t materialId, std::int32_t amount) = 0;

    // ---- debug time shift of the daily puzzles, the camp and the shop, in that order.
    virtual void MoveOtherModelsTimeForward(std::int32_t seconds) = 0;

    // ---- user interface and analytics
    // The rewards popup without a video reward, cause "other".
    virtual void OpenRewardsPopup(const std::string& title, const std::vector<Definition::MaterialPair>& rewards,
                                  const std::string& levelText) = 0;
    virtual void LogGameVisitMap(std::int32_t locationId) = 0;
};

}  // namespace Model::Player
