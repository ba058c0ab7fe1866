#pragma once
// Locations and their levels, player levels, NPCs, tile energies, loot areas and the daily
// puzzle challenges.
#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gamestate/definitions/MaterialTypes.h"
#include "gamestate/definitions/RecordElement.h"

namespace Definition::Level {

class LocationDefinition {
public:
    explicit LocationDefinition(const pugi::xml_node& element);

    // The element's attributes, in reading order (see FieldReader).
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("id", s.Id);
        v("levels", s.Levels);
        v("tiles_total_count", s.TilesTotalCount);
        v("tiles_permanent_total_count", s.TilesPermanenentTotalCount);
        v("chests_total_count", s.ChestsTotalCount);
        v("keys_reward_count", s.KeysRewardCount);
        v("loca_name", s.LocaName);
        v("location_sprite", s.LocationSprite);
        v("loots_id", "loots_amount", s.Loots);
        v("finish_rewards_id", "finish_rewards_amount", s.FinishRewards);
        v("description_text", s.DescriptionText);
    }

    std::int32_t Id = 0;
    std::vector<std::string> Levels;
    std::vector<std::int32_t> TilesTotalCount;
    std::vector<std::int32_t> TilesPermanenentTotalCount;
    std::vector<std::int32_t> ChestsTotalCount;
    std::vector<std::int32_t> KeysRewardCount;
    std::string LocaName;
    std::string LocationSprite;
    std::vector<MaterialPair> Loots;
    std::vector<MaterialPair> FinishRewards;
    std::string DescriptionText;

    // Throws std::out_of_range for a location without levels.
    const std::string& GetFirstLevelName() const;
    bool IsLevelInLocation(std::string_view levelName) const;
    // Keys for reaching rank 1..3; throws std::out_of_range outside the list.
    std::int32_t GetKeyRewardOnLevelRank(std::int32_t rank) const;
    std::int32_t GetTotalTilesInAllLevels() const;
    std::int32_t GetTotalPermanentTilesInAllLevels() const;
    std::int32_t GetTotalChestsInAllLevels() const;
    std::int32_t GetTotalTilesInLevel(std::string_view levelName) const;
    // 0 also when the chest counts end before the level's index.
    std::int32_t GetTotalChestsInLevel(std::string_view levelName) const;

private:
    // Index of the level in Levels, -1 when it is not there.
    int levelIndex(std::string_view levelName) const;
};

class PlayerLevelDefinition {
public:
    explicit PlayerLevelDefinition(const pugi::xml_node& element);

    // The element's attributes, in reading order (see FieldReader).
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("level", s.Level);
        v("xp_req", s.XpReq, FieldEncoding::RoundedReal);
        v("rewards_id", "rewards_amount", s.Rewards);
    }

    std::int32_t Level = 0;
    std::int32_t XpReq = 0;
    std::vector<MaterialPair> Rewards;
};

class NpcDefinition {
public:
    explicit NpcDefinition(const pugi::xml_node& element);

    // The element's attributes, in reading order (see FieldReader).
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("id", s.Id);
        v("sprite_id", s.SpriteId);
        v("speed_walk", s.SpeedWalk);
        v("speed_climb", s.SpeedClimb);
    }

    std::int32_t Id = 0;
    std::string SpriteId;
    float SpeedWalk = 0.0f;
    float SpeedClimb = 0.0f;
};

class TileEnergyDefinition {
public:
    explicit TileEnergyDefinition(const pugi::xml_node& element);

    // The element's attributes, in reading order (see FieldReader).
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("id", s.Id);
        v("energy", s.Energy);
    }

    std::int32_t Id = 0;
    std::int32_t Energy = 0;
};

class LootAreaDefinition {
public:
    explicit LootAreaDefinition(const pugi::xml_node& element);

    // The element's attributes, in reading order (see FieldReader).
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("id", s.Id);
        v("materials_id", "materials_amount", s.Materials);
    }

    std::int32_t Id = 0;
    std::vector<MaterialPair> Materials;
};

class DailyPuzzleChallangeDefinition {
public:
    explicit DailyPuzzleChallangeDefinition(const pugi::xml_node& element);

    // The element's attributes, in reading order (see FieldReader).
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("id", s.Id);
        v("location_id", s.LocationId);
        v("cond_quest_id", s.CondQuestId, FieldEncoding::IntOrEmpty);
        v("delay_to_start", s.DelayToStart);
    }

    std::int32_t Id = 0;
    std::int32_t LocationId = 0;
    std::int32_t CondQuestId = 0;  // 0 or below: none
    std::int32_t DelayToStart = 0;  // seconds
};

}  // namespace Definition::Level
