/*
 * Supplies game data and a ready game state for tests that need no data files. MakeDefinitions
 * assembles an XML text from default settings, the caller's overrides and fixed tables, then
 * parses it. The fixture prepares saved records in its constructor, and Start turns them into live
 * models held in the global AppContext, together with the definitions and the clock. The accessors
 * read those globals, so they work only between Start and TearDown.
 */
#pragma once
// A small game data document for the camp, shop and daily puzzle tests, and a fixture that
// puts it and a fresh game state into the application object's slots.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/Time.h"
#include "frame/AppContext.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/Models.h"
#include "tests/support/LogRecorder.h"

namespace CampTest {

// Material ids. The tables in MakeDefinitions repeat them as plain numbers, for example 100 in the
// charge rewards, so a changed constant has to be changed there too.
constexpr int XP = 1, GEM = 2, ENERGY = 3, CAMP_XP = 4, FAME = 5, FREE = 8, VIDEO = 9, COINS = 100;
// These three also appear as plain numbers below: 301 as the artifacts' part material, 401 as the
// chest's material and 5000 as its lock.
constexpr int PART = 301, CHEST_MATERIAL = 401, KEY = 5000;
// DateTime's tick constructor counts in ticks, so `5 * kSecond` is five seconds after the first
// date.
constexpr std::int64_t kSecond = DateTime::TicksPerSecond;

// A time on the one day the tests share. The result of FromParts is dereferenced unchecked, so the
// parts must form a valid time.
inline DateTime At(int hour, int minute = 0, int second = 0) {
    return *DateTime::FromParts(2030, 5, 6, hour, minute, second, 0, DateTimeKind::Utc);
}

// Museum level 1: 3 pedestals, 3 charges of 100 s paying 10 coins each. Trailer level 1: 2
// charges of 100 s paying 5 coins; levels 2 and 3 need 30 and 80 fame. The sign's level 1
// has a charge time of 0. Spirit 1 adds 5 capacity and 12 energy per hour, spirit 2 nothing.
// `trailerLevelOneFame` is the fame trailer level 1 asks for.
inline std::shared_ptr<Definition::Definitions> MakeDefinitions(std::map<std::string, std::string> config = {},
                                                               int trailerLevelOneFame = 0) {
    // Defaults that the expected numbers in the tests rest on. With no spirits placed, capacity is
    // 10 and regeneration 6 per hour.
    std::map<std::string, std::string> settings = {
        {"energy_min_capacity", "10"},
        {"energy_min_regeneration", "6"},
        {"special_offer_popup_repeat_minutes", "60"},
        {"special_offer_popup_show_after_purchase_minutes", "30"},
        {"game_notification_condition_chest_open_max", "3"},
        {"game_notification_condition_spirit_summon_max", "3"},
        {"game_notification_condition_spirit_unlock_slot_max", "2"},
    };
    // The caller's value replaces a default of the same key, and a key without a default is added.
    for (auto& [key, value] : config) settings[key] = value;
    std::string xml = "<root><config>";
    // Keys and values go into the XML unescaped, so they must not contain quotes, ampersands or
    // angle brackets.
    for (auto& [key, value] : settings) xml += "<c id=\"" + key + "\" value=\"" + value + "\"/>";
    xml += "</config><materials>";
    // The text attributes are present but empty, so a material differs from the others only in id
    // and category.
    auto material = [](int id, int category) {
        return "<m id=\"" + std::to_string(id) + "\" category=\"" + std::to_string(category) +
               "\" loca_name=\"\" loca_description=\"\" sprite_id=\"\"/>";
    };
    for (int id : {XP, GEM, ENERGY, CAMP_XP, FAME, FREE, VIDEO, COINS}) xml += material(id, 1);
    xml += material(PART, 5) + material(CHEST_MATERIAL, 6) + material(KEY, 3);
    // Several rows exist for edge cases. Artifact 1 takes 3 parts and artifact 2 takes 50, so 3
    // parts complete only the first. Challenge 4 is the last one and depends on quest 77, which
    // has no row. Offer 3 names a reward type that no offer_reward row has, and offer 4 opens in
    // 2099, long after the 2030 test clock. Trailer levels end at 3, which gives the case without
    // a next level.
    xml += R"(</materials>
      <locations>
        <l id="1" levels="lvl_a;lvl_b" tiles_total_count="10;10" tiles_permanent_total_count="2;2"
           chests_total_count="2;1" keys_reward_count="0;1;1" loca_name="" location_sprite="" loots_id="" loots_amount=""
           finish_rewards_id="" finish_rewards_amount="" description_text=""/>
      </locations>
      <daily_puzzle_challange>
        <d id="1" location_id="1" cond_quest_id="" delay_to_start="3600"/>
        <d id="2" location_id="1" cond_quest_id="" delay_to_start="600"/>
        <d id="3" location_id="1" cond_quest_id="" delay_to_start="600"/>
        <d id="4" location_id="1" cond_quest_id="77" delay_to_start="600"/>
      </daily_puzzle_challange>
      <camp_level><l level="1" camp_xp_req="1000" rewards_id="" rewards_amount=""/></camp_level>
      <camp_artifacts>
        <a id="1" sprite_id="" loca_name="" loca_description="" part_material_id="301" part_material_amount="3"
           charge_count_max="1" charge_time="1" charge_rewards_id="" charge_rewards_amount=""/>
        <a id="2" sprite_id="" loca_name="" loca_description="" part_material_id="301" part_material_amount="50"
           charge_count_max="1" charge_time="1" charge_rewards_id="" charge_rewards_amount=""/>
      </camp_artifacts>
      <camp_museum>
        <m level="1" prices_id="" prices_amount="" rewards_id="" rewards_amount="" quest_finish_req="0" artifact_slots="3"
           model="" charge_count_max="3" charge_time="100" charge_rewards_id="100" charge_rewards_amount="10"/>
        <m level="2" prices_id="" prices_amount="" rewards_id="" rewards_amount="" quest_finish_req="0" artifact_slots="4"
           model="" charge_count_max="4" charge_time="100" charge_rewards_id="100" charge_rewards_amount="10"/>
      </camp_museum>
      <camp_sign>
        <s level="1" prices_id="" prices_amount="" rewards_id="" rewards_amount="" charge_count_max="3" charge_time="0"
           charge_rewards_id="3" charge_rewards_amount="5"/>
        <s level="2" prices_id="" prices_amount="" rewards_id="" rewards_amount="" charge_count_max="3" charge_time="100"
           charge_rewards_id="3" charge_rewards_amount="5"/>
      </camp_sign>
      <camp_spirits>
        <s id="1" loca_name="" sprite_id="" energy_capacity="5" energy_regeneration="12" summon_reward_xp="0"/>
        <s id="2" loca_name="" sprite_id="" energy_capacity="0" energy_regeneration="0" summon_reward_xp="0"/>
      </camp_spirits>
      <camp_trailers><t id="1" npc="2"/><t id="2" npc="3"/></camp_trailers>
      <camp_trailer_levels>
        <l level="1" fame_req="0" rewards_id="4" rewards_amount="10" charge_count_max="2" charge_time="100"
           charge_rewards_id="100" charge_rewards_amount="5"/>
        <l level="2" fame_req="30" rewards_id="4" rewards_amount="20" charge_count_max="3" charge_time="100"
           charge_rewards_id="100" charge_rewards_amount="5"/>
        <l level="3" fame_req="80" rewards_id="" rewards_amount="" charge_count_max="3" charge_time="100"
           charge_rewards_id="100" charge_rewards_amount="5"/>
      </camp_trailer_levels>
      <camp_trailer_decorations>
        <d id="1" trailer_id="1" sprite_id="" decoration_type="1" cost_type="1" trailer_level_req="1" prices_id="" prices_amount=""/>
        <d id="2" trailer_id="1" sprite_id="" decoration_type="1" cost_type="2" trailer_level_req="1" prices_id="100" prices_amount="50"/>
      </camp_trailer_decorations>
      <camp_spirit_slots>
        <s id="1" fame_to_unlock="0" price_ids="" price_amount=""/>
        <s id="2" fame_to_unlock="20" price_ids="100" price_amount="500"/>
      </camp_spirit_slots>
      <camp_summoning_cards>
        <c chapter_id="1" basic_spirit_ids="1" epic_spirit_ids="1" gem_spirit_ids="1" basic_price_ids="100"
           basic_price_amount="200" epic_price_ids="100" epic_price_amount="300" gem_price_ids="2" gem_price_amount="40"/>
      </camp_summoning_cards>
      <chest>
        <c id="11" material_id="401" content_materials="100" content_amounts="5" lock_materials="5000" lock_amounts="1"/>
      </chest>
      <offer_category>
        <c id="1" name_loca="" ribbon_color="#FFFFFF"/>
        <c id="3" name_loca="" ribbon_color="#FFFFFF"/>
      </offer_category>
      <offer>
        <o id="1" category_id="1" shop_element="" title_loca="" custom_sprite="" background_sprite="" badge_color="#FFFFFF"
           badge_loca="" graphics_ids="" price_ids="2" price_amounts="50" offer_reward_type="special"
           available_from="2024-01-01 00:00:00" repeat_period="1" duration="3600" purchasable_count="1"/>
        <o id="2" category_id="3" shop_element="" title_loca="" custom_sprite="" background_sprite="" badge_color="#FFFFFF"
           badge_loca="" graphics_ids="" price_ids="8" price_amounts="0" offer_reward_type="free"
           available_from="2024-01-01 00:00:00" repeat_period="0" duration="0" purchasable_count="1"/>
        <o id="3" category_id="3" shop_element="" title_loca="" custom_sprite="" background_sprite="" badge_color="#FFFFFF"
           badge_loca="" graphics_ids="" price_ids="100" price_amounts="10" offer_reward_type="no_such_rewards"
           available_from="2024-01-01 00:00:00" repeat_period="1" duration="60" purchasable_count="0"/>
        <o id="4" category_id="3" shop_element="" title_loca="" custom_sprite="" background_sprite="" badge_color="#FFFFFF"
           badge_loca="" graphics_ids="" price_ids="100" price_amounts="10" offer_reward_type="free"
           available_from="2099-01-01 00:00:00" repeat_period="1" duration="60" purchasable_count="0"/>
      </offer>
      <offer_reward>
        <r id="1" type="special" reward_ids="100;2" reward_amounts="100;5"/>
        <r id="2" type="free" reward_ids="3" reward_amounts="20"/>
      </offer_reward>
      <offer_graphics/>
    </root>)";
    // This text must match the trailer level row exactly. The camp_level row also starts with
    // level 1 but continues with another attribute, so the search passes it by. If the row is
    // reworded, find returns npos and replace throws std::out_of_range.
    const std::string levelOne = R"(<l level="1" fame_req="0")";
    // A fame of 25 turns the matched text into `fame_req="25"`; the default 0 writes back the same
    // text.
    xml.replace(xml.find(levelOne), levelOne.size(), R"(<l level="1" fame_req=")" + std::to_string(trailerLevelOneFame) + "\"");
    auto definitions = std::make_shared<Definition::Definitions>();
    // Parsing this reduced document may log messages that are of no interest to a test. The switch
    // is global, so it is turned on again right after, whatever its state was before.
    Engine::Log::SetStderrEnabled(false);
    definitions->ParseText(xml);
    Engine::Log::SetStderrEnabled(true);
    return definitions;
}

// Two trailers at level 0, an empty museum and sign at level 1, the clock at 10:00.
class GameStateFixture : public testing::Test {
protected:
    // The saved state that Start loads. Tests change it before Start; edits made afterwards are
    // meant for the next Start.
    Sessions sessions;
    ::Test::LogRecorder log{true};
    // Read by Start, so a test that wants another fame requirement sets it beforehand.
    int trailerLevelOneFame = 0;

    // Runs before the test body, so each test can adjust the two trailers by index: index 0 has id
    // 1 and index 1 has id 2.
    GameStateFixture() {
        for (int id : {1, 2}) {
            CampTrailerSession trailer;
            trailer.Id = id;
            trailer.Level = 0;
            // The same moment as the clock that Start sets, so no charging time has passed when a
            // test begins.
            trailer.ChargeTimestamp = At(10);
            sessions.CampSession->Trailers.push_back(trailer);
        }
        sessions.CampSession->Museum.ChargeTimestamp = At(10);
        sessions.CampSession->Sign.ChargeTimestamp = At(10);
    }

    // May be called several times in one test, each time with new definitions and models. Model
    // state that should carry over has to be exported into `sessions` first, and references taken
    // from the earlier models must not be used afterwards.
    void Start(std::map<std::string, std::string> config = {}) {
        // Resets the clock to 10:00, so a test that needs another time calls SetNow after Start,
        // not before.
        AppContext::ServerTime = At(10);
        // The definitions come first because the models are built from them. `config` is moved
        // from and is empty or unspecified afterwards.
        AppContext::Definitions = MakeDefinitions(std::move(config), trailerLevelOneFame);
        AppContext::Models = std::make_shared<Models>(sessions, AppContext::Definitions);
    }
    // Releases the globals in the reverse order of their creation, so the models go while their
    // definitions still exist and the next test does not find either.
    void TearDown() override {
        AppContext::Models.reset();
        AppContext::Definitions.reset();
        AppContext::ServerTime = DateTime();
    }
    // Dereferences the global pointer unchecked, so Start must have run. The three accessors below
    // go through here and share that condition.
    Models& M() { return *AppContext::Models; }
    Model::Camp::CampModel& Camp() { return *M().CampModel; }
    Model::Player::PlayerModel& Player() { return *M().PlayerModel; }
    // Goes through the player model, so rules that react to new materials run as well: giving 3 of
    // PART assembles artifact 1 and spends the parts.
    void Give(int materialId, int amount) { Player().AddMaterialToInventory(materialId, amount, false, true); }
    double Amount(int materialId) { return Player().GetMaterialCountInInventory(materialId); }
    // Only sets the clock. Models look at the new time when they are next asked, so no update call
    // is needed for a waiting challenge to open.
    void SetNow(const DateTime& time) { AppContext::ServerTime = time; }
};

}  // namespace CampTest
