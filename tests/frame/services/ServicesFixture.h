/*
 * Gives each test of the outside services a clean start and takes everything away again
 * afterwards. Settings reach the code under test through STRATA_ environment variables, which Set
 * writes, and the game's side is a QuietFlow installed as the IAppFlow service. A derived fixture
 * calls this SetUp first, then sets what it needs and, where wanted, creates the application
 * object. Nothing moves on by itself: requests and answers are followed by stepping the engine
 * with StepUntil or StepFor.
 */
#pragma once
// A fresh engine and app data folder, no deployment setting in the environment, and the
// application object of "MainScene" on a flow that builds nothing, for the outside services.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/AppData.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "frame/services/DeploymentSettings.h"
#include "frame/services/ServiceTable.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/LogRecorder.h"

namespace ServicesTest {

// Names without the STRATA_ prefix. Both SetUp and TearDown clear each of them, so a setting
// absent from this list could leak in from the shell or from one test into the next.
inline const char* const ALL_SETTINGS[] = {"ERROR_LOG_URL",       "ANALYTICS_URL",  "ANALYTICS_DEV_URL",
                                           "ANALYTICS_CREDENTIAL", "ANALYTICS_DEV_CREDENTIAL",
                                           "ATTRIBUTION_KEY",     "SIGNIN_URL",     "SIGNIN_DOMAIN",
                                           "DATABASE_URL"};

class QuietFlow : public IAppFlow {
public:
    void StartUp() override {}
    void TickServices() override {}
    void StartGameLevel(const std::string&, bool, int) override {}
    void StartGameLocation(int, int, bool) override {}
    void StartGameDailyPuzzleChallange(int, bool) override {}
    void StartMap(bool) override {}
    void StartCamp(bool) override {}
    void ClearScenesAndScreensAndSounds() override {}
    std::string LevelToResume() override { return {}; }
    std::shared_ptr<Sessions> ExportDebugSessionData() override { return nullptr; }
    std::string ErrorLogCustomData() override { return customData; }
    bool TakeTutorialStep(int& step, int& level) override {
        // Hands out the old value and then counts up, so the steps are 0, 1, 2 and so on within
        // one test.
        step = tutorialStep++;
        level = 4;
        return true;
    }
    void Reset() override {}
    std::string customData;
    int tutorialStep = 0;
};

class Fixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Named after the test, so that tests running side by side do not share data. The suite is
        // not part of the name, so test names have to differ between suites.
        folder = std::filesystem::temp_directory_path() /
                 ("strata_services_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Removes what a broken-off earlier run may have left.
        std::filesystem::remove_all(folder);
        for (const char* name : ALL_SETTINGS) ::unsetenv(("STRATA_" + std::string(name)).c_str());
        Engine::Runtime::Reset();
        Engine::AppData::SetFolder(folder);
        // Comes after SetFolder, so that the preferences are read from the new, empty folder.
        Engine::Preferences::Reload();
        AppContext::ResetStatics();
    }
    void TearDown() override {
        // The engine goes first, while the flow is still installed and the folder still exists.
        Engine::Runtime::Reset();
        AppContext::ResetStatics();
        for (const char* name : ALL_SETTINGS) ::unsetenv(("STRATA_" + std::string(name)).c_str());
        DeploymentSettings::Reset();
        std::filesystem::remove_all(folder);
    }
    static void Set(const std::string& name, const std::string& value) {
        ::setenv(("STRATA_" + name).c_str(), value.c_str(), 1);
        // Settings already read are kept, so without this the new value would go unnoticed. Code
        // that calls unsetenv directly needs its own Reset.
        DeploymentSettings::Reset();
    }
    // The application object, woken and started.
    void CreateAppContext() {
        auto* object = Engine::GameObject::Create("AppContext");
        object->AddComponent<AppContext>();
        // One frame wakes and starts the component, so settings that count at the start must be
        // set before.
        Engine::Runtime::Step();
    }
    // The time limit turns an answer that never comes into a false result, and so into a failed
    // ASSERT instead of a hang.
    static bool StepUntil(const std::function<bool()>& condition, double seconds = 10.0) {
        return ::Test::StepUntil(condition, seconds);
    }
    // Frames for answers that should not come.
    static void StepFor(double seconds) { ::Test::StepUntil([] { return false; }, seconds); }

    std::filesystem::path folder;
    QuietFlow flow;
    // Stays below flow: members are destroyed in reverse order, so the service is taken out before
    // the flow it points to is gone.
    ScopedService<IAppFlow> flowService{&flow};
};

}  // namespace ServicesTest
