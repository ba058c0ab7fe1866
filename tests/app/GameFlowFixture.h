#pragma once
// A fresh engine with the packaged data and an empty app data folder; the main scene is
// loaded as the executable loads it, and the frames are stepped by hand.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/GameBoot.h"
#include "engine/AppData.h"
#include "engine/Application.h"
#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "gamestate/models/SaveLoadManager.h"
#include "level/core/LevelManager.h"
#include "ui/Popups/PopupBase.h"
#include "ui/Screens/IngameScreen.h"

namespace GameFlow {

class GameFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("strata_flow_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                  std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Engine::Log::SetStderrEnabled(false);
        _token = Engine::Log::AddListener([this](const std::string& message, const std::string&, Engine::LogType type) {
            lines.push_back(message);
            if (type == Engine::LogType::Error || type == Engine::LogType::Exception) errors.push_back(message);
        });
        Game::Boot();
        Engine::Resources::SetRoot(STRATA_DATA_DIR);
        Engine::AppData::SetFolder(folder);
        FreshRun();
    }
    void TearDown() override {
        ShutDown();
        Engine::Log::RemoveListener(_token);
        Engine::Log::SetStderrEnabled(true);
        std::filesystem::remove_all(folder);
    }

    // Everything back to a process that has not started, with the same app data folder.
    void ShutDown() {
        Engine::Runtime::Reset();
        Engine::SceneManager::Reset();
        Engine::Templates::ClearCache();
        SaveLoadManager::StopAsyncSaving();
        SaveLoadManager::UnlockSaving(true);
        AppContext::ResetStatics();
        Constants::ResetRuntimeState();
        UI::Popups::PopupBase::ResetOpenedPopupsCount();
    }
    // A new run of the game: the main scene loaded, its objects woken, no frame run yet.
    void FreshRun() {
        ShutDown();
        Engine::Preferences::Reload();
        lines.clear();
        errors.clear();
        ASSERT_NE(Engine::SceneManager::LoadScene(Constants::SCENE_MAIN), nullptr);
    }

    // A run past the intro, on the first level with its HUD open and two frames played; on a
    // screen of that size when one is given.
    void PlayFirstLevel(int screenWidth = 0, int screenHeight = 0) {
        Engine::Preferences::SetInt("seen_disclaimer", 1);
        FreshRun();
        if (screenWidth > 0) Engine::Device::SetScreen(screenWidth, screenHeight, 160);
        ASSERT_TRUE(StepUntil([] {
            auto* hub = AppContext::LevelManager.Get();
            return hub != nullptr && hub->IsLevelReady() && UI::Screens::IngameScreen::IsOpened();
        }));
        Step(2);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::Runtime::Step();
    }
    // Frames stepped until `done` holds; false after `limit` frames.
    bool StepUntil(const std::function<bool()>& done, int limit = 300) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Engine::Runtime::Step();
        }
        return done();
    }
    void Tap() {
        Engine::Input::FeedPointerPress({10, 10});
        Step();
        Engine::Input::FeedPointerRelease({10, 10});
        Step();
    }

    static bool Loaded(const std::string& nameOrKey) { return Engine::SceneManager::GetSceneByName(nameOrKey) != nullptr; }
    static std::string ActiveScene() {
        Engine::Scene* s = Engine::SceneManager::GetActiveScene();
        return s ? s->name() : std::string();
    }
    template <class T>
    static T* Find() {
        return Engine::SceneManager::FindObjectOfType<T>();
    }
    template <class T>
    static bool IsOpen() {
        for (T* screen : Engine::SceneManager::FindObjectsOfType<T>())
            if (screen->IsOpen()) return true;
        return false;
    }

    // Index of the first log line holding `text` from `from` on; -1 when none.
    int LineOf(const std::string& text, int from = 0) const {
        for (int i = from; i < static_cast<int>(lines.size()); ++i)
            if (lines[i].find(text) != std::string::npos) return i;
        return -1;
    }
    int CountOf(const std::string& text) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }
    std::filesystem::path SaveFile(const std::string& name) const { return folder / "savegame" / name; }

    std::filesystem::path folder;
    std::vector<std::string> lines;
    std::vector<std::string> errors;

private:
    Engine::Log::Token _token = 0;
};

}  // namespace GameFlow
