/*
 * Holds one XML document of game data, the code that parses it and a test fixture that wires both
 * to the global AppContext. Control runs in three stages: SetUp installs the definitions, the fake
 * neighbours and the log listener; the test then fills `sessions`; Start builds the models from
 * them and hooks up the event listeners. The accessors and helpers that act on models dereference
 * AppContext::Models, so they work only after Start. Events, matching log lines and fake calls
 * append to the same vector, which makes their relative order testable.
 */
#pragma once
// A small quest world and a fixture that builds the real models on it, installs them where
// the commands find them and journals, in one list, every quest event, happened-event change,
// inventory change, command line, popup and analytics call.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "frame/services/ServiceTable.h"
#include "gamestate/commands/quest/IQuestCommandNeighbours.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/Models.h"
#include "tests/support/LogRecorder.h"

namespace QuestsTest {

// The XML below spells these ids out as literals too: 700 and 701 in the have and have_bring
// objectives, 7 and 9 in the talkto ones, and 1, 2, 5 and 100 in the reward lists. A changed
// constant needs the same change there.
constexpr int XP = 1, GEM = 2, FAME = 5, COINS = 100, WOOD = 700, STONE = 701;
constexpr int NPC_TALK = 7, NPC_CAMP = 9;

// Questlines:
//  10 chapter 1: quest 101 at location 1 (step 1011: have 5 wood; step 1012: talk to NPC 7),
//     quest 102 at location 1 after 101 (step 1021: bring 3 stone). The fame of its rewards
//     (10 + 20 + 20) reaches chapter 2's 50 in the middle of the chain.
//  20 chapter 2 (fame 50): quest 201 at location 2 (step 2011: talk to NPC 7).
//  30 chapter 1, only while NPC 9 is in the camp: quest 301 at location 2.
//  40 chapter 1: quest 401 needs 101 finished; quest 402 needs 101 or 301.
//  50 chapter 1: quest 501 needs 901, whose questline 90 (chapter 3, fame 1000) has no model.
//  60 chapter 1: one quest whose only step has no objective of a known kind (also 'unknown').
//  70 chapter 1: quest 701 with two have objectives of wood in one step.
inline std::string Document() {
    // Shared tail of both location elements. It starts after the levels attribute and closes the
    // tag itself, so a new attribute must go before the final slash. Both locations name two
    // levels, and the tile and chest lists likewise carry two entries.
    std::string location = R"( tiles_total_count="1;1" tiles_permanent_total_count="0;0" chests_total_count="0;0"
        keys_reward_count="0;0;0" loca_name="" location_sprite="" loots_id="" loots_amount=""
        finish_rewards_id="" finish_rewards_amount="" description_text=""/>)";
    std::string xml = R"(<root>
      <config>
        <c id="energy_min_capacity" value="10"/><c id="energy_min_regeneration" value="6"/>
        <c id="energy_on_startup" value="10"/>
      </config>
      <materials>)";
    // Ids from WOOD (700) upwards get category 2, the rest category 1, so a new material with a
    // higher id would land in category 2. Ids 3 and 4 have entries although no quest here rewards
    // or asks for them.
    for (int id : {XP, GEM, 3, 4, FAME, COINS, WOOD, STONE})
        xml += "<m id=\"" + std::to_string(id) + "\" category=\"" + std::string(id >= WOOD ? "2" : "1") +
               "\" loca_name=\"\" loca_description=\"\" sprite_id=\"\"/>";
    // Both levels ask for 1000000 XP, while the only XP reward in the document is the 7 of quest
    // 101. Quest rewards alone thus stay far below either threshold.
    xml += R"(</materials>
      <player_level><l level="0" xp_req="1000000" rewards_id="" rewards_amount=""/><l level="1" xp_req="1000000" rewards_id="" rewards_amount=""/></player_level>
      <locations>
        <location id="1" levels="lvl_a;lvl_b")" + location + R"(
        <location id="2" levels="lvl_c;lvl_d")" + location.substr(0) + R"(
      </locations>
      <questline_chapters>
        <chapter id="1" fame_req="0"/><chapter id="2" fame_req="50"/><chapter id="3" fame_req="1000"/>
      </questline_chapters>
      <quest_step_objective>
        <o id="10111" title_text="Gather wood" condition_type="have" object_id="700" object_amount="5"/>
        <o id="10121" title_text="Talk to the ferryman" condition_type="talkto" object_id="7" object_amount=""/>
        <o id="10211" title_text="Bring stone" condition_type="have_bring" object_id="701" object_amount="3"/>
        <o id="20111" title_text="Talk again" condition_type="talkto" object_id="7" object_amount=""/>
        <o id="30111" title_text="Talk to the camper" condition_type="talkto" object_id="9" object_amount=""/>
        <o id="40111" title_text="Wood" condition_type="have" object_id="700" object_amount="1"/>
        <o id="60111" title_text="Dance" condition_type="dance" object_id="7" object_amount="1"/>
        <o id="70111" title_text="Some wood" condition_type="have" object_id="700" object_amount="2"/>
        <o id="70112" title_text="More wood" condition_type="have" object_id="700" object_amount="4"/>
      </quest_step_objective>
      <quest_step>)";
    // Reward ids and amounts are parallel lists split by semicolons and matched by position: step
    // 1021 passes "5;100" and "10;4", which is 10 fame and 4 coins. Both lists must keep the same
    // length.
    auto step = [](int id, const std::string& rewardIds, const std::string& rewardAmounts, const std::string& objectives) {
        return "<s id=\"" + std::to_string(id) + "\" step_text=\"Step " + std::to_string(id) +
               "\" hint_text=\"\" speaker_npc_id=\"0\" sprite_id=\"\" rewards_id=\"" + rewardIds +
               "\" rewards_amount=\"" + rewardAmounts + "\" spawn_mansion_npcs_id=\"\" quest_step_objectives_id=\"" +
               objectives + "\"/>";
    };
    // Objective 40111 (1 wood) is shared by the steps 4011, 4021, 5011 and 9011, so editing it
    // changes the quests 401, 402, 501 and 901 at once. Step 7011 is the only one with two
    // objectives, asking for 2 and 4 wood: an inventory of 3 would cover the first but not the
    // second.
    xml += step(1011, "100", "3", "10111") + step(1012, "", "", "10121") + step(1021, "5;100", "10;4", "10211") +
           step(2011, "", "", "20111") + step(3011, "", "", "30111") + step(4011, "", "", "40111") +
           step(4021, "", "", "40111") + step(5011, "", "", "40111") + step(6011, "", "", "60111") +
           step(7011, "", "", "70111;70112") + step(9011, "", "", "40111");
    xml += "</quest_step><quest>";
    // Conditions name quests by id and may point into another questline: 402 in questline 40 lists
    // 101 from questline 10 and 301 from questline 30.
    auto quest = [](int id, const std::string& conditions, const std::string& rewardIds,
                    const std::string& rewardAmounts, const std::string& steps, int location) {
        return "<q id=\"" + std::to_string(id) + "\" title_text=\"Quest " + std::to_string(id) +
               "\" condition_finished_quests_id=\"" + conditions + "\" rewards_id=\"" + rewardIds +
               "\" rewards_amount=\"" + rewardAmounts + "\" quest_steps_id=\"" + steps + "\" location_id=\"" +
               std::to_string(location) + "\"/>";
    };
    // Quest 101 pays 7 XP and 10 fame and quest 102 pays 1 gem; the others pay nothing themselves.
    // 901 is defined as well, so the condition of 501 names a quest that exists in the data.
    xml += quest(101, "", "1;5", "7;10", "1011;1012", 1) + quest(102, "101", "2", "1", "1021", 1) +
           quest(201, "", "", "", "2011", 2) + quest(301, "", "", "", "3011", 2) + quest(401, "101", "", "", "4011", 1) +
           quest(402, "101;301", "", "", "4021", 1) + quest(501, "901", "", "", "5011", 1) +
           quest(601, "", "", "", "6011", 1) + quest(701, "", "", "", "7011", 1) + quest(901, "", "", "", "9011", 1);
    xml += "</quest><questline>";
    // An npc of 0 means no camp condition; a real id ties the questline to that NPC. The version,
    // the colour and the map NPC are the same for each questline, so a test that needs other
    // values must first turn them into parameters.
    auto questline = [](int id, int chapter, int npc, const std::string& rewardIds, const std::string& rewardAmounts,
                        const std::string& quests) {
        return "<ql id=\"" + std::to_string(id) + "\" app_version=\"0\" chapter_id=\"" + std::to_string(chapter) +
               "\" title_text=\"\" description_text=\"\" condition_npc_in_camp_id=\"" + std::to_string(npc) +
               "\" sprite_id=\"\" rewards_id=\"" + rewardIds + "\" rewards_amount=\"" + rewardAmounts +
               "\" quests_id=\"" + quests + "\" map_sprite_color=\"#FFFFFF\" map_npc_id=\"0\"/>";
    };
    // Questline 10 adds 20 fame and 2 gems of its own to what its quests and steps pay. It is the
    // only one with rewards, and 30 is the only one with an NPC condition.
    xml += questline(10, 1, 0, "5;2", "20;2", "101;102") + questline(20, 2, 0, "", "", "201") +
           questline(30, 1, NPC_CAMP, "", "", "301") + questline(40, 1, 0, "", "", "401;402") +
           questline(50, 1, 0, "", "", "501") + questline(60, 1, 0, "", "", "601") +
           questline(70, 1, 0, "", "", "701") + questline(90, 3, 0, "", "", "901");
    // The camp's trailer 1, home of the camp NPC.
    xml += "</questline><camp_trailers><t id=\"1\" npc=\"" + std::to_string(NPC_CAMP) + "\"/></camp_trailers></root>";
    return xml;
}

// A new object is parsed on each call, so definitions altered by one test do not reach the next.
inline std::shared_ptr<Definition::Definitions> MakeDefinitions() {
    auto definitions = std::make_shared<Definition::Definitions>();
    definitions->ParseText(Document());
    return definitions;
}

// Records popups and analytics into the fixture's journal.
class FakeCommandNeighbours : public Commands::Quest::IQuestCommandNeighbours {
public:
    // Keeps a reference, not a copy: the entries land among the fixture's own in call order, and
    // the vector must outlive this object.
    explicit FakeCommandNeighbours(std::vector<std::string>& journal) : _journal(journal) {}
    // Writes the whole call as one line; each reward is its id, an x and its amount, in the order
    // passed. The cause appears as its enum number, so reordering RewardsPopupCause changes the
    // texts that tests expect.
    void OpenRewardsPopup(const std::string& title, const std::vector<Definition::MaterialPair>& rewards,
                          bool hasVideoReward, Commands::RewardsPopupCause cause, const std::string& level) override {
        std::string text = "popup '" + title + "'";
        for (const auto& pair : rewards) text += " " + std::to_string(pair.Id) + "x" + std::to_string(pair.Amount);
        text += hasVideoReward ? " video" : " no-video";
        text += " cause " + std::to_string(static_cast<int>(cause)) + " level '" + level + "'";
        _journal.push_back(text);
    }
    void LogGameQuestFinishTilesCount(std::int32_t questId, std::int32_t tileCount) override {
        _journal.push_back("analytics quest " + std::to_string(questId) + " tiles " + std::to_string(tileCount));
    }

private:
    std::vector<std::string>& _journal;
};

class QuestsFixture : public testing::Test {
protected:
    // What is set here is process-wide state that models and commands read, so it has to be in
    // place before Start. The models are left to Start because a test may first have to fill
    // `sessions`.
    void SetUp() override {
        Engine::Log::SetStderrEnabled(false);
        AppContext::Definitions = MakeDefinitions();
        _installedNeighbours.emplace(&_commandNeighbours);
        Constants::DEVELOPER_MODE = false;
        // The listener captures the fixture, so TearDown must remove it by its token; otherwise a
        // later log line would write into a destroyed object.
        _logToken = Engine::Log::AddListener([this](const std::string& message, const std::string&, Engine::LogType type) {
            const std::string text = ::Test::LogRecorder::Uncoloured(message);
            // A hit at position 0 means the text starts with the prefix, which is why colour codes
            // are stripped first: one in front would break the match. Lines with other beginnings
            // go to logLines alone.
            if (text.rfind("DEBUG - COMMAND - Quest", 0) == 0 || text.rfind("Questline with", 0) == 0)
                journal.push_back(text);
            // Keeps each line, the journalled ones included, with its severity in front; a message
            // that is neither error nor warning gets no prefix.
            logLines.push_back((type == Engine::LogType::Error ? "error: " : type == Engine::LogType::Warning ? "warning: " : "") + text);
        });
    }
    // The listener goes before the models, so lines logged while they are destroyed are not
    // recorded, and the models go before the definitions they were built on. The models also have
    // to go while the fixture still exists, since their event listeners capture it.
    void TearDown() override {
        _installedNeighbours.reset();
        Engine::Log::RemoveListener(_logToken);
        AppContext::Models.reset();
        AppContext::Definitions.reset();
        Constants::DEVELOPER_MODE = false;
        Engine::Log::SetStderrEnabled(true);
    }

    // Builds the models from `sessions`, with the given questlines created fresh first.
    void Start(const std::vector<int>& questlines = {}, const std::vector<std::pair<int, float>>& inventory = {}) {
        // Inventory has to enter the player's session before the models are built from it. Entries
        // are appended as given: the same id listed twice makes two records, not a sum.
        for (auto [id, amount] : inventory) sessions.PlayerSession->InventoryMaterials.emplace_back(id, amount);
        AppContext::Models = std::make_shared<Models>(sessions, AppContext::Definitions);
        // Runs before the listeners below are attached, so creating the questlines leaves no
        // events in the journal.
        for (int id : questlines) Quests().CreateQuestline(id);
        // Drops the log lines that building the models and questlines may have put there, so a
        // test compares only what happens after Start. logLines is not cleared and still holds
        // them.
        journal.clear();
        // Only the name of each event is recorded, so a test that cares which quest finished must
        // look at the model or at the neighbouring log lines.
        auto& q = Quests().Events;
        q.OnActualQuestlineChanged.Add([this] { journal.push_back("OnActualQuestlineChanged"); });
        q.OnQuestlineFinished.Add([this] { journal.push_back("OnQuestlineFinished"); });
        q.OnQuestFinished.Add([this] { journal.push_back("OnQuestFinished"); });
        q.OnQuestStepFinished.Add([this] { journal.push_back("OnQuestStepFinished"); });
        q.OnQuestObjectiveFinished.Add([this] { journal.push_back("OnQuestObjectiveFinished"); });
        auto& p = Player().Events;
        p.OnHappenedEventsChanged.Add([this] { journal.push_back("OnHappenedEventsChanged"); });
        p.OnFameChanged.Add([this] { journal.push_back("OnFameChanged"); });
        p.OnInventoryMaterialsChanged.Add([this](const Model::Player::InventoryMaterialsChangedEvent& e) {
            // The cast cuts a fraction off: an amount of 2.5 is journalled as 2.
            journal.push_back("inventory " + std::to_string(e.MaterialId) + " " + std::to_string(int(e.Amount)));
        });
    }

    Model::Quests::QuestsModel& Quests() { return *AppContext::Models->QuestsModel; }
    Model::Player::PlayerModel& Player() { return *AppContext::Models->PlayerModel; }
    Model::Levels::LevelsModel& Levels() { return *AppContext::Models->LevelsModel; }
    // An unknown id raises logic_error with the id in its text, so the test fails with a readable
    // message instead of dereferencing null.
    Model::Quests::QuestlineModel& Questline(int id) {
        auto* questline = Quests().FindQuestlineModel(id);
        if (questline == nullptr) throw std::logic_error("no questline " + std::to_string(id));
        return *questline;
    }
    Model::Quests::QuestModel& Quest(int id) {
        auto* quest = Quests().FindQuestModel(id);
        if (quest == nullptr) throw std::logic_error("no quest " + std::to_string(id));
        return *quest;
    }
    // Step and index are zero-based positions in the model's lists, not definition ids:
    // Objective(701, 0, 1) is the second objective of the only step of quest 701. A position past
    // the end throws out_of_range through at().
    Model::Quests::Objectives::Base::QuestStepObjectiveModelBase& Objective(int questId, int step, int index) {
        return *Quest(questId).QuestlineQuestStepModels.at(step)->QuestlineQuestStepObjectiveModels.at(index);
    }
    // Every objective of a quest met, by flag only.
    void MeetQuest(int questId) {
        // Leaves the flags of the quest itself alone, so a test can go on from a quest whose
        // objectives are met but which is not yet finished.
        for (auto& step : Quest(questId).QuestlineQuestStepModels)
            for (auto& objective : step->QuestlineQuestStepObjectiveModels) objective->IsFinished = true;
    }
    // Puts a quest in its end state, for instance 101 as the precondition of 102 or 401. The
    // reward is marked as claimed although this helper adds nothing to the inventory.
    void FinishQuestFlags(int questId) {
        MeetQuest(questId);
        Quest(questId).IsFinished = true;
        Quest(questId).IsRewardClaimed = true;
    }
    // Makes the level current and starts the listeners, as a level start does.
    void EnterLevel(const std::string& name) {
        // The name is set before the listeners start, so that whatever they read of the current
        // level is already the new one. In this document lvl_a and lvl_b belong to location 1,
        // lvl_c and lvl_d to location 2.
        Levels().CurrentLevelName = name;
        Quests().StartlisteningActive();
    }
    // Raises the event directly, with no check of the id here, so a test can also send an NPC that
    // no objective asks for.
    void Talk(int npcId) {
        Model::Quests::PlayerTalkToEvent talk;
        talk.NpcId = npcId;
        Quests().Events.OnPlayerTalkTo.Raise(talk);
    }
    void Add(int materialId, int amount) { Player().AddMaterialToInventory(materialId, amount, true, true); }
    bool Happened(HappenedEventId id) { return Player().IsHappenedEvent(id); }
    // Writes to the session, not to a live model, so it belongs before Start. Trailer 1 is the one
    // the document gives to NPC 9. Each call appends a further record with Id 1; it does not add
    // to an existing trailer.
    void PutNpcInCamp(int npcId) {
        CampTrailerSession trailer;
        trailer.Id = 1;
        trailer.Level = 1;
        trailer.NPCs.push_back(npcId);
        sessions.CampSession->Trailers.push_back(trailer);
    }

    Sessions sessions;
    std::vector<std::string> journal;
    std::vector<std::string> logLines;

private:
    // Binds to journal, which is declared above and so is already constructed. Members are built
    // in declaration order, so keep journal ahead of this one.
    FakeCommandNeighbours _commandNeighbours{journal};
    // An optional, because the service is installed in SetUp and withdrawn in TearDown rather than
    // living as long as the fixture object.
    std::optional<ScopedService<Commands::Quest::IQuestCommandNeighbours>> _installedNeighbours;
    Engine::Log::Token _logToken = 0;
};

}  // namespace QuestsTest
