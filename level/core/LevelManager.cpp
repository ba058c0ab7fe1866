#include "level/core/LevelManager.h"

#include <exception>
#include <memory>

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/scene/SceneManager.h"
#include "frame/AppContext.h"
#include "frame/AppContextStandIns.h"
#include "frame/Constants.h"
#include "frame/DebugLog.h"
#include "gamestate/models/Models.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Screens/IngameScreen.h"
#include "ui/Screens/LoadingScreen.h"

namespace Game::Level {
namespace {

// Unloads the scene that `operation` brings in once it has arrived; for a hub destroyed
// while its level was still loading.
void UnloadWhenLoaded(const Engine::AsyncOperationPtr& operation, const std::string& key) {
    if (!operation) return;
    operation->completed.Add([key](Engine::AsyncOperation&) {
        if (Engine::Scene* scene = Engine::SceneManager::GetSceneByName(key)) {
            Engine::SceneManager::UnloadSceneAsync(scene);
            Engine::Log::Info("Unloaded addressable: " + scene->name());
        }
    });
}

}  // namespace

void LevelManager::SetWalkableDirty(bool forcedRefresh) {
    _walkableDirty = true;
    if (forcedRefresh) OnActorMoved(nullptr);
}

void LevelManager::Start() {
    AppContext::LevelManager = this;
    // The level's input controls and camera come with the level world.
    _levelName = AppContext::Models ? AppContext::Models->LevelsModel->CurrentLevelName : std::string();
    if (!AppContext::IsSafeLevelName(_levelName)) {
        LevelLoadFailed(_levelName, "the name is not a level name");
        return;
    }
    _levelSceneKey = Constants::SRC_LEVEL + _levelName;
    if (!Engine::Resources::FindScene(_levelSceneKey)) {
        LevelLoadFailed(_levelName, "the build holds no scene " + _levelSceneKey);
        return;
    }
    _loadOperation = Engine::SceneManager::LoadSceneAsync(_levelSceneKey);
    UI::Screens::LoadingScreen::SetAsyncOperationHandle(_loadOperation);
    StartRoutine(LoadLevel());
}

Engine::Routine LevelManager::LoadLevel() {
    co_await _loadOperation;
    Engine::Scene* scene = Engine::SceneManager::GetSceneByName(_levelSceneKey);
    if (scene == nullptr) {
        LevelLoadFailed(_levelName, "its scene did not load");
        co_return;
    }
    _levelScene = scene;
    Engine::SceneManager::SetActiveScene(scene);
    DebugLog::Log("DEBUG - LEVEL - loaded scene " + _levelSceneKey);
    std::string graphicsKey = _levelSceneKey + Constants::LEVEL_SCENE_GRAPHICS_POSTFIX;
    if (Engine::Resources::FindScene(graphicsKey)) {
        _graphicsSceneKey = graphicsKey;
        _graphicsLoadOperation = Engine::SceneManager::LoadSceneAsync(graphicsKey);
        co_await _graphicsLoadOperation;
        _graphicsScene = Engine::SceneManager::GetSceneByName(graphicsKey);
    }
    co_await Engine::Wait::NextFrame();
    LevelLoaded();
}

void LevelManager::LevelLoaded() {
    SetWalkableDirty(false);
    if (auto* screen = UI::Popups::PopupManager::GetPopup<UI::Screens::IngameScreen>())
        screen->Init(std::make_shared<UI::Screens::IngameScreenConfig>());
    UI::Screens::LoadingScreen::Close();
    _levelReady = true;
    AppContext::PreloadAddressables();
    if (!AppContext::FLAG_FIRST_LOAD_LEVEL_DONE) {
        int runs = Engine::Preferences::GetInt(Constants::PLAYER_PREFS_TRACKING_LOADING_TIME, 0);
        Engine::Preferences::SetInt(Constants::PLAYER_PREFS_TRACKING_LOADING_TIME, runs + 1);
        AppContextStandIns::LogLoadingTime(runs, Engine::Time::realtimeSinceStartup);
        AppContext::FLAG_FIRST_LOAD_LEVEL_DONE = true;
    }
}

void LevelManager::LevelLoadFailed(const std::string& levelName, const std::string& reason) {
    DebugLog::Log("DEBUG - LEVEL - cannot load level '" + levelName + "': " + reason, true);
    std::string firstLevel;
    try {
        firstLevel = Constants::GetFirstLevel();
    } catch (const std::exception& e) {
        DebugLog::Log(std::string("DEBUG - LEVEL - no first level: ") + e.what(), true);
    }
    if (!firstLevel.empty() && firstLevel != levelName) {
        AppContext::StartGameLevel(firstLevel, false, -1);
        return;
    }
    UI::Screens::LoadingScreen::Close();
}

void LevelManager::OnDestroy() {
    for (Engine::Handle<Engine::Scene>* held : {&_graphicsScene, &_levelScene}) {
        Engine::Scene* scene = held->Get();
        if (scene == nullptr || !scene->isLoaded()) continue;
        std::string name = scene->name();
        if (Engine::SceneManager::UnloadSceneAsync(scene)) Engine::Log::Info("Unloaded addressable: " + name);
    }
    if (_loadOperation && !_loadOperation->isDone()) UnloadWhenLoaded(_loadOperation, _levelSceneKey);
    if (_graphicsLoadOperation && !_graphicsLoadOperation->isDone())
        UnloadWhenLoaded(_graphicsLoadOperation, _graphicsSceneKey);
}

}  // namespace Game::Level
