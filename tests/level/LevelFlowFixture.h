#pragma once
// The game flow with a packaged level entered the way a later run (intro seen) reaches it.
#include <string>

#include "level/core/LevelManager.h"
#include "tests/app/GameFlowFixture.h"

namespace GameFlow {

class LevelFlowTest : public GameFlowTest {
protected:
    static Game::Level::LevelManager* Hub() { return AppContext::LevelManager.Get(); }
    static bool Ready(const std::string& level) {
        return Hub() != nullptr && Hub()->IsLevelReady() && Loaded("Levels/" + level);
    }
    // From the start level to `level`; stays on the start level when `level` is it.
    void EnterLevel(const std::string& level) {
        Engine::Preferences::SetInt(Constants::PLAYER_PREFS_SEEN_DISCLAIMER, 1);
        ASSERT_TRUE(StepUntil([] { return Ready("demo_01"); }));
        if (level == "demo_01") return;
        AppContext::StartGameLevel(level, false, -1);
        ASSERT_TRUE(StepUntil([&] { return Ready(level); })) << level << ' ' << ::testing::PrintToString(errors);
    }
    template <class T>
    static T* Named(const std::string& name) {
        for (T* c : Engine::SceneManager::FindObjectsOfType<T>(true))
            if (c->name() == name) return c;
        return nullptr;
    }
};

}  // namespace GameFlow
