/*
 * Supplies what a test needs to run a PlayerModel without the rest of the game. MakeDefinitions
 * writes an XML text and parses it with the real Definitions class, so tests work with small known
 * numbers. FakeNeighbours answers the model from public fields that a test sets beforehand, and
 * keeps the model's actions in public lists that the test reads afterwards. Tests use the id
 * constants while the XML tables partly repeat them as literals, so both have to be changed
 * together.
 */
#pragma once
// Shared pieces of the player model and player command tests: a small game data document, a
// recording fake of the player's neighbours, and a log recorder.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "frame/DebugLog.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/player/IPlayerModelNeighbours.h"
#include "tests/support/LogRecorder.h"

namespace PlayerTest {

// Material ids of the document.
constexpr int XP = 1, GEM = 2, ENERGY = 3, CAMP_XP = 4, FAME = 5, COINS = 100, KEY = 5000;
// Three of 301 make artifact 1 and two of 302 make artifact 2. Chests 11 and 12 both name 401, in
// that order, whereas no chest record names 402.
constexpr int PART_A = 301, PART_B = 302, CHEST_MATERIAL = 401, CHEST_MATERIAL_WITHOUT_CHEST = 402, WOOD = 700;

inline std::string Material(int id, int category) {
    return "<m id=\"" + std::to_string(id) + "\" category=\"" + std::to_string(category) +
           "\" loca_name=\"\" loca_description=\"\" sprite_id=\"\"/>";
}

// Both strings enter the XML unescaped, so they must not contain quotes, ampersands or angle
// brackets.
inline std::string Config(const std::string& id, const std::string& value) {
    return "<c id=\"" + id + "\" value=\"" + value + "\"/>";
}

// Settings not given in `config` get their defaults: minimum capacity 10, regeneration 6 per
// hour, video cooldown 600 s, rate box again after 3 days (no) and 1 day (ask).
inline std::shared_ptr<Definition::Definitions> MakeDefinitions(std::map<std::string, std::string> config = {}) {
    std::map<std::string, std::string> settings = {
        {"energy_min_capacity", "10"},          {"energy_min_regeneration", "6"},
        {"energy_video_cooldown", "600"},       {"rate_box_repeat_days_answer_no", "3"},
        {"rate_box_repeat_days_answer_ask", "1"},
    };
    // A given key replaces its default, and an unknown key is added as a further setting.
    for (auto& [key, value] : config) settings[key] = value;
    // In the tables below, reward ids and amounts are parallel lists split by semicolons: ids 1;3
    // with amounts 45;20 mean 45 of XP and 20 of ENERGY. Both lists need the same length, and two
    // empty ones mean no reward.
    std::string xml = "<root><config>";
    for (auto& [key, value] : settings) xml += Config(key, value);
    xml += "</config><materials>";
    for (int id : {XP, GEM, ENERGY, CAMP_XP, FAME, COINS}) xml += Material(id, 1);
    xml += Material(KEY, 3) + Material(PART_A, 5) + Material(PART_B, 5) + Material(CHEST_MATERIAL, 6) +
           Material(CHEST_MATERIAL_WITHOUT_CHEST, 6) + Material(WOOD, 2);
    // Level 2 pays experience, so reaching it can carry the player on to level 3.
    xml += R"(</materials><player_level>
        <l level="1" xp_req="100" rewards_id="100" rewards_amount="10"/>
        <l level="2" xp_req="40" rewards_id="1;3" rewards_amount="45;20"/>
        <l level="3" xp_req="30" rewards_id="5" rewards_amount="1"/>
        <l level="4" xp_req="500" rewards_id="" rewards_amount=""/>
      </player_level><camp_level>
        <l level="1" camp_xp_req="10" rewards_id="100;3" rewards_amount="5;30"/>
        <l level="2" camp_xp_req="20" rewards_id="" rewards_amount=""/>
      </camp_level><camp_artifacts>
        <a id="1" sprite_id="" loca_name="" loca_description="" part_material_id="301" part_material_amount="3"
           charge_count_max="1" charge_time="1" charge_rewards_id="" charge_rewards_amount=""/>
        <a id="2" sprite_id="" loca_name="" loca_description="" part_material_id="302" part_material_amount="2"
           charge_count_max="1" charge_time="1" charge_rewards_id="" charge_rewards_amount=""/>
      </camp_artifacts><chest>
        <c id="11" material_id="401" content_materials="100" content_amounts="5" lock_materials="5000" lock_amounts="1"/>
        <c id="12" material_id="401" content_materials="" content_amounts="" lock_materials="" lock_amounts=""/>
        <c id="13" material_id="0" content_materials="" content_amounts="" lock_materials="5000" lock_amounts="5"/>
      </chest><camp_spirits>
        <s id="1" loca_name="" sprite_id="" energy_capacity="5" energy_regeneration="12" summon_reward_xp="0"/>
      </camp_spirits></root>)";
    auto definitions = std::make_shared<Definition::Definitions>();
    // Keeps log output of the parsing out of the test output. The switch is global, so it is
    // turned on again straight after.
    Engine::Log::SetStderrEnabled(false);
    definitions->ParseText(xml);
    Engine::Log::SetStderrEnabled(true);
    return definitions;
}

// Records every call in one journal, so tests can check the order across kinds.
class FakeNeighbours : public Model::Player::IPlayerModelNeighbours {
public:
    std::int32_t CampLevel = 1;
    // A fixed number that matches the default minimum capacity of the XML. It is not computed from
    // the definitions, so other settings do not change it.
    double EnergyCapacity = 10;
    double RegenerationGain = 0;
    // Decides whether AddToCurrentLevelLoot books anything.
    bool InLevel = false;
    std::vector<std::string> Journal;
    std::vector<std::int32_t> MuseumArtifacts;
    std::map<std::int32_t, std::int32_t> Loot;
    struct Popup {
        std::string Title;
        std::vector<Definition::MaterialPair> Rewards;
        std::string LevelText;
    };
    std::vector<Popup> Popups;

    // Questions answered from the fields leave no trace in the journal, so expected journals list
    // actions only.
    std::int32_t GetCampLevel() const override { return CampLevel; }
    void IncreaseCampLevel() override {
        // Raised before it is logged, so the journal shows the level reached: the first rise from
        // 1 reads camp level 2.
        ++CampLevel;
        Journal.push_back("camp level " + std::to_string(CampLevel));
    }
    void RaiseCampLevelUp() override { Journal.push_back("OnCampLevelUp"); }
    double GetEnergyCapacityMax() const override { return EnergyCapacity; }
    void AddArtifactToMuseumInventory(std::int32_t artifactId) override {
        MuseumArtifacts.push_back(artifactId);
        Journal.push_back("artifact " + std::to_string(artifactId));
    }
    // Only the call is noted; the time passed in is not kept.
    void SetEnergySpiritChargeTimestamp(const DateTime&) override { Journal.push_back("spirit timestamp"); }
    double CalculateEnergyRegenerationGain(std::int32_t) const override { return RegenerationGain; }
    void CheckToCreateNewQuestline() override { Journal.push_back("CheckToCreateNewQuestline"); }
    // Bookings are summed per material and not journaled, so tests check them through Loot. The
    // result tells the caller whether a level took the loot.
    bool AddToCurrentLevelLoot(std::int32_t materialId, std::int32_t amount) override {
        if (!InLevel) return false;
        Loot[materialId] += amount;
        return true;
    }
    void MoveOtherModelsTimeForward(std::int32_t seconds) override {
        Journal.push_back("others forward " + std::to_string(seconds));
    }
    void OpenRewardsPopup(const std::string& title, const std::vector<Definition::MaterialPair>& rewards,
                          const std::string& levelText) override {
        // Title and rewards are kept here in full, because the journal entry carries the level
        // text alone.
        Popups.push_back({title, rewards, levelText});
        Journal.push_back("popup " + levelText);
    }
    void LogGameVisitMap(std::int32_t locationId) override {
        Journal.push_back("analytics visit map " + std::to_string(locationId));
    }
};

using LogRecorder = Test::LogRecorder;

}  // namespace PlayerTest
