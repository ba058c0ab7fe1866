// The early chapter-3 rule of the quest and map badges, on a copy of the packaged data that
// has what the rule names: chapter 3, a finished quest 32 (one step without objectives) and
// location 46 (a level of its own).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "gamestate/commands/dailypuzzle/DailyPuzzleSeenCommand.h"
#include "gamestate/commands/map/MapCommands.h"
#include "gamestate/commands/quest/QuestCommands.h"
#include "gamestate/models/Models.h"
#include "level/core/LevelManager.h"
#include "tests/app/GameFlowFixture.h"
#include "ui/Screens/IngameScreen.h"
#include "ui/Widgets/SharedComponents/ChangeIndicator/ChangeIndicatorBehaviour.h"

namespace {
namespace ChapterRule {

using UI::SharedComponents::ChangeIndicator::ChangeIndicatorBehaviour;
using ChangeType = ChangeIndicatorBehaviour::ChangeType;
using Model::Quests::QuestSeenData;

// Puts the line in front of the first place where the anchor text occurs. The anchors are closing
// tags with their indentation, so the new element becomes the last child of its parent. A missing
// anchor records a failure and leaves the text as it was.
void Insert(std::string& text, const std::string& before, const std::string& line) {
    const auto at = text.find(before);
    ASSERT_NE(at, std::string::npos) << before;
    text.insert(at, line + "\n");
}

class ChangeIndicatorChapterRuleTest : public GameFlow::GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        data = folder.parent_path() / (folder.filename().string() + "_data");
        // An interrupted run may have left its copy behind, and the recursive copy reports an
        // error on files that already exist.
        std::filesystem::remove_all(data);
        std::filesystem::copy(STRATA_DATA_DIR, data, std::filesystem::copy_options::recursive);
        const auto file = data / "Resources" / "Definitions" / "kq7_definitions.xml";
        std::stringstream read;
        // The stream is a temporary and closes at the end of this statement, before the same file
        // is written again further down.
        read << std::ifstream(file).rdbuf();
        std::string xml = read.str();
        // The ids in the inserted lines tie together: questline 23 holds quest 32, quest 32 has
        // the single step 320 and lies in location 46, and location 46 owns far_level. Chapter 3
        // asks for 500 fame, the number the fame steps of the test work with.
        Insert(xml, "    </locations>",
               R"(      <location id="46" levels="far_level" tiles_total_count="1" tiles_permanent_total_count="0" chests_total_count="0" keys_reward_count="0;0;0" loca_name="Far" location_sprite="location_far" loots_id="" loots_amount="" finish_rewards_id="" finish_rewards_amount="" description_text=""/>)");
        Insert(xml, "    </questline_chapters>", R"(      <chapter id="3" fame_req="500"/>)");
        Insert(xml, "    </quest_step>",
               R"(      <step id="320" step_text="Done." hint_text="" speaker_npc_id="2" sprite_id="step_done" rewards_id="" rewards_amount="" spawn_mansion_npcs_id="" quest_step_objectives_id=""/>)");
        Insert(xml, "    </quest>",
               R"(      <quest id="32" title_text="Done" condition_finished_quests_id="" rewards_id="" rewards_amount="" quest_steps_id="320" location_id="46"/>)");
        Insert(xml, "    </questline>",
               R"(      <questline id="23" app_version="" chapter_id="1" title_text="Far" description_text="Far away." condition_npc_in_camp_id="" sprite_id="questline_far" rewards_id="" rewards_amount="" quests_id="32" map_sprite_color="#336699" map_npc_id="2"/>)");
        // This temporary stream also closes here, so the edited definitions are on disk before the
        // root changes and the level starts.
        std::ofstream(file) << xml;

        Engine::Resources::SetRoot(data);
        PlayFirstLevel();
        if (HasFatalFailure()) return;
    }
    void TearDown() override {
        // The base takes the game down first, while the files of the copy are still in place.
        GameFlowTest::TearDown();
        std::filesystem::remove_all(data);
    }
    static Models& M() { return *AppContext::Models; }
    static ChangeIndicatorBehaviour* Badge(ChangeType change) {
        Engine::GameObject* object = Engine::GameObject::Create("Badge");
        // Inactive until its fields are set, so the badge wakes with its change type and image in
        // place.
        object->SetActive(false);
        auto* badge = object->AddComponent<ChangeIndicatorBehaviour>();
        badge->Change = change;
        badge->IndicatorImage = object->AddComponent<Engine::Image>();
        object->SetActive(true);
        return badge;
    }
    static bool Shown(const ChangeIndicatorBehaviour* badge) { return badge->IndicatorImage->enabled(); }
    static void SwitchLevel(const std::string& levelName) {
        // Changes the model only; the badges look again when the event below is raised.
        M().LevelsModel->StartLevel(levelName);
        M().LevelsModel->Events.OnLevelChanged.Raise();
    }

    std::filesystem::path data;
};

// With their own rules silenced, the three badges can only show because of the chapter rule, so
// they must agree at each step. Steps run in order on one game, and each starts from the state the
// last one left.
TEST_F(ChangeIndicatorChapterRuleTest, TheQuestAndMapBadgesShowOutsideLocation46UntilQuest16IsVisitedOrTheFameSuffices) {
    ASSERT_TRUE(M().QuestsModel->IsQuestFinished(32));
    // The rule needs fame below the 500 of chapter 3; with more to begin with, the first step
    // would already fail.
    ASSERT_LT(M().PlayerModel->GetFame(), 500);
    // Every rule of their own answers no: quest 201 visited, the daily puzzles seen, the map
    // visited.
    Commands::Quest::QuestSeenCommand(201, QuestSeenData::State::Visited);
    Commands::Quest::QuestSeenCommand(32, QuestSeenData::State::Visited);
    for (const auto* puzzle : M().PuzzleChallangeModels->GetActivePuzzleChallanges())
        Commands::DailyPuzzle::DailyPuzzleSeenCommand(puzzle->GetId(), Model::Quests::PuzzleChallangeSeenData::State::SeenReady);
    Commands::Map::MapVisitedCommand();
    auto* anyNew = Badge(ChangeType::AnyNewQuest);
    auto* map = Badge(ChangeType::MapNotVisited);
    auto* unseen = Badge(ChangeType::None);
    // Quest 201 is already visited, so this set-up has no reason of its own to show.
    unseen->InitUnseenQuest(201, QuestSeenData::State::Visited);

    struct Step {
        const char* what;
        std::function<void()> act;
        bool shown;
    };
    const std::vector<Step> steps{
        {"in demo_01", [] {}, true},
        {"inside a level of location 46", [] { SwitchLevel("far_level"); }, false},
        {"back in demo_01", [] { SwitchLevel("demo_01"); }, true},
        {"fame at chapter 3's requirement", [] {
             // Material 5 is fame here. Adding 500 minus the present fame lands exactly on the
             // requirement: from 20, for instance, it adds 480. Reaching the number is enough to
             // hide the badges.
             M().PlayerModel->AddMaterialToInventory(5, 500.0f - static_cast<float>(M().PlayerModel->GetFame()), true, true);
             // The level stays the same; the event is raised so that the badges look at the new
             // fame.
             M().LevelsModel->Events.OnLevelChanged.Raise();
         }, false},
        {"fame below it again", [] {
             // One less makes 499, just under the requirement, and the badges return.
             M().PlayerModel->AddMaterialToInventory(5, -1.0f, true, true);
             M().LevelsModel->Events.OnLevelChanged.Raise();
         }, true},
        {"quest 16 visited", [] { Commands::Quest::QuestSeenCommand(16, QuestSeenData::State::Visited); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(Shown(anyNew), step.shown);
        EXPECT_EQ(Shown(map), step.shown);
        EXPECT_EQ(Shown(unseen), step.shown);
    }
}

}  // namespace ChapterRule
}  // namespace
