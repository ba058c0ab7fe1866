/*
 * Exercises AppContext's static state, the starting and resuming of levels, and the Constants
 * lookups that read the game data. Before a test the fixture sets up an empty data folder, resets
 * the statics, parses a small XML of game data and creates Sessions. Models is left to the tests,
 * which build it from Sessions after setting any session field they need. Log lines are captured
 * by a listener, so messages can be asserted as well as state. Because the state is static, both
 * setup and teardown reset it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/GameBoot.h"
#include "engine/AppData.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "gamestate/models/SaveLoadManager.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/Models.h"
#include "gamestate/records/Sessions.h"

namespace {

class AppContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder name, so two tests of this fixture do not meet in
        // the same files.
        _folder = std::filesystem::temp_directory_path() /
                  ("strata_appcontext_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // An aborted run skips TearDown and may leave files here, so the folder is emptied before
        // it becomes the data folder.
        std::filesystem::remove_all(_folder);
        Engine::AppData::SetFolder(_folder);
        Engine::Preferences::Reload();
        Game::Boot();
        AppContext::ResetStatics();
        Constants::ResetRuntimeState();
        // Assigned after ResetStatics, so the reset cannot touch the definitions and sessions the
        // test is about to use.
        AppContext::Definitions = std::make_shared<Definition::Definitions>();
        // The location's per-level lists run in parallel: three level names, so three
        // semicolon-separated values in each count list. A level added here needs an entry in all
        // of them.
        AppContext::Definitions->ParseText(
            "<root><config_spooky><e id=\"first_level\" value=\"demo_01\"/></config_spooky>"
            "<config><e id=\"energy_min_capacity\" value=\"50\"/></config><materials>"
            "<m id=\"1\" category=\"1\" loca_name=\"XP\" loca_description=\"\" sprite_id=\"xp\"/>"
            "<m id=\"7\" category=\"4\" loca_name=\"T\" loca_description=\"\" sprite_id=\"t\"/>"
            "<m id=\"200\" category=\"2\" loca_name=\"Wax\" loca_description=\"\" sprite_id=\"wax\"/>"
            "<m id=\"600\" category=\"6\" loca_name=\"C\" loca_description=\"\" sprite_id=\"c\"/>"
            "</materials><locations><location id=\"1\" levels=\"demo_01;demo_02;demo_03\" tiles_total_count=\"1;1;1\""
            " tiles_permanent_total_count=\"0;0;0\" chests_total_count=\"0;0;0\" keys_reward_count=\"0;0;0\""
            " loca_name=\"\" location_sprite=\"\" loots_id=\"\" loots_amount=\"\" finish_rewards_id=\"\""
            " finish_rewards_amount=\"\" description_text=\"\"/></locations></root>");
        AppContext::Sessions = std::make_shared<Sessions>();
        // Added last, so _lines starts without the messages of the boot and of the parsing above.
        _token = Engine::Log::AddListener(
            [this](const std::string& message, const std::string&, Engine::LogType) { _lines.push_back(message); });
        // Some tests provoke error lines on purpose. Muting stderr keeps them out of the test
        // output, while the listener still receives them.
        Engine::Log::SetStderrEnabled(false);
    }
    void TearDown() override {
        Engine::Log::SetStderrEnabled(true);
        // The listener holds this fixture's address, and the fixture is destroyed after the test,
        // so the listener must go before then.
        Engine::Log::RemoveListener(_token);
        // The saving lock outlives the fixture. Without this, a test that takes it and does not
        // get as far as unlocking would hand it on to the next test.
        SaveLoadManager::UnlockSaving(true);
        AppContext::ResetStatics();
        std::filesystem::remove_all(_folder);
    }
    bool Logged(const std::string& text) const {
        for (const auto& l : _lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    // Counts lines, not occurrences: a line that holds the text twice adds one.
    int Count(const std::string& text) const {
        int n = 0;
        for (const auto& l : _lines)
            if (l.find(text) != std::string::npos) ++n;
        return n;
    }

    std::filesystem::path _folder;
    Engine::Log::Token _token = 0;
    std::vector<std::string> _lines;
};

// A saved name is resumed only if the game data lists it as a level, here demo_01 to demo_03. An
// empty, absent, path-like or unlisted name falls back to the configured first level, demo_01.
TEST_F(AppContextTest, ResumesTheLastVisitedLevelOrTheFirstLevel) {
    struct Case {
        const char* what;
        std::optional<std::string> last;
        const char* level;
    } cases[] = {
        {"no level visited", std::string(), "demo_01"},
        {"missing field", std::nullopt, "demo_01"},
        {"last visited", std::string("demo_02"), "demo_02"},
        {"path in the save", std::string("../../etc/passwd"), "demo_01"},
        {"folder in the save", std::string("Levels/demo_02"), "demo_01"},
        // Scenes under "Levels/" that no location names as a level: no helper, no player.
        {"a level's graphics scene", std::string("demo_02__graphics"), "demo_01"},
        {"a scene the game data lacks", std::string("demo_99"), "demo_01"},
    };
    for (const auto& c : cases) {
        AppContext::Sessions->LevelsSession->LastVisitedLevelName = c.last;
        // Built after the session field is set, so the models start from this case's value and not
        // from the previous one's.
        AppContext::Models = std::make_shared<Models>(*AppContext::Sessions);
        EXPECT_EQ(AppContext::LevelToResume(), c.level) << c.what;
    }
}

TEST_F(AppContextTest, StartGameLevelRecordsTheLevelAndLogsIt) {
    AppContext::Models = std::make_shared<Models>(*AppContext::Sessions);
    AppContext::StartGameLevel("demo_03", false, -1);
    EXPECT_EQ(AppContext::Models->LevelsModel->CurrentLevelName, "demo_03");
    EXPECT_EQ(AppContext::Models->LevelsModel->LastVisitedLevelName, "demo_03");
    // The "DEBUG " marker is expected in its coloured form, and the blank after the closing quote
    // belongs to the match.
    EXPECT_TRUE(Logged("<color=#ff00ff>DEBUG </color>- StartGameLevel 'demo_03' "));
}

// A refused start has to leave the models as they were: both names stay at demo_01, the value they
// have after being built from an untouched session. The first name is refused for its form, the
// second because the game data does not list it.
TEST_F(AppContextTest, StartGameLevelRefusesANameThatIsNoLevelWithOneErrorLine) {
    struct Case {
        const char* name;
        const char* line;
    } cases[] = {
        {"../outside", "refused level name '../outside'"},
        {"demo_01__graphics", "cannot load level 'demo_01__graphics': the game data names no such level"},
    };
    for (const auto& c : cases) {
        AppContext::Models = std::make_shared<Models>(*AppContext::Sessions);
        // Drops the lines logged while the models were built, so the counts below cover this one
        // call.
        _lines.clear();
        AppContext::StartGameLevel(c.name, false, -1);
        EXPECT_EQ(AppContext::Models->LevelsModel->CurrentLevelName, "demo_01") << c.name;
        EXPECT_EQ(AppContext::Models->LevelsModel->LastVisitedLevelName, "demo_01") << c.name;
        EXPECT_EQ(Count(c.line), 1) << c.name;
        // Together with the count above, this shows that the error line is the only one with the
        // name in it, so the usual "StartGameLevel" line must not appear for a refused level.
        EXPECT_EQ(Count(c.name), 1) << "nothing else names it: " << c.name;
    }
}

// Saving is locked twice, so an unlock that took back just one of the locks would still leave it
// locked and fail the test.
TEST_F(AppContextTest, StartGameLevelWithSaveUnlocksSavingFirst) {
    AppContext::Models = std::make_shared<Models>(*AppContext::Sessions);
    SaveLoadManager::LockSaving();
    SaveLoadManager::LockSaving();
    AppContext::StartGameLevel("demo_02", true, -1);
    EXPECT_FALSE(SaveLoadManager::IsLockedSaving());
}

// Three calls give one log line, because the flag stays set after the first. ResetStatics clears
// it, so the fourth call logs again; _lines is not emptied in between, hence a total of 2.
TEST_F(AppContextTest, PreloadAddressablesRunsOncePerRun) {
    for (int i = 0; i < 3; ++i) AppContext::PreloadAddressables();
    EXPECT_TRUE(AppContext::AddressablesPreloaded);
    EXPECT_EQ(Count("******* Prealoding addressables!"), 1);
    AppContext::ResetStatics();
    AppContext::PreloadAddressables();
    EXPECT_EQ(Count("******* Prealoding addressables!"), 2) << "a reset starts a new run";
}

// TearDown runs after this with all three pointers empty, so UnlockSaving and ResetStatics have to
// cope with that state.
TEST_F(AppContextTest, DestroyReferencesEmptiesTheGameState) {
    AppContext::Models = std::make_shared<Models>(*AppContext::Sessions);
    AppContext::DestroyReferences();
    EXPECT_EQ(AppContext::Definitions, nullptr);
    EXPECT_EQ(AppContext::Sessions, nullptr);
    EXPECT_EQ(AppContext::Models, nullptr);
}

// In the parsed data the ids 1, 7, 200 and 600 have the categories 1, 4, 2 and 6. The first two
// are expected to be hidden, and developer mode shows all four.
TEST_F(AppContextTest, HiddenMaterialCategoriesShowOnlyInDeveloperMode) {
    struct Case {
        int materialId;
        bool shown;
    } cases[] = {{1, false}, {7, false}, {200, true}, {600, true}};
    for (const auto& c : cases) {
        // The previous pass left developer mode on, so it is switched off before the normal case
        // is checked.
        Constants::SetDevMode(false);
        EXPECT_EQ(Constants::CanShowMaterial(c.materialId), c.shown) << c.materialId;
        Constants::SetDevMode(true);
        EXPECT_TRUE(Constants::CanShowMaterial(c.materialId)) << c.materialId;
    }
    // TearDown makes no Constants call, so the switch is put back here.
    Constants::SetDevMode(false);
}

// The first level is read from the definitions on request. With none loaded the lookup throws a
// logic_error instead of returning an empty or default name.
TEST_F(AppContextTest, FirstLevelAndMaterialsComeFromTheGameData) {
    EXPECT_EQ(Constants::GetFirstLevel(), "demo_01");
    AppContext::Definitions.reset();
    EXPECT_THROW(Constants::GetFirstLevel(), std::logic_error);
}

}  // namespace
