#include "app/AppFlow.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <vector>

#include "engine/AppData.h"
#include "engine/Application.h"
#include "engine/Handle.h"
#include "engine/Numbers.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "frame/DebugLog.h"
#include "gamestate/models/SaveLoadManager.h"
#include "frame/sounds/SoundManager.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/definitions/GameDataSessionDefinitions.h"
#include "gamestate/models/Models.h"
#include "gamestate/models/SaveParts.h"
#include "gamestate/records/Sessions.h"
#include "gamestate/services/GameNotificationManager.h"
#include "gamestate/services/PushNotificationManager.h"
#include "gamestate/services/Services.h"
#include "level/components/LevelPlayerBehaviour.h"
#include "level/core/LevelManager.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Screens/CampScreen.h"
#include "ui/Screens/IngameScreen.h"
#include "ui/Screens/IntroScreen.h"
#include "ui/Screens/LoadingScreen.h"
#include "ui/Screens/MapScreen.h"


namespace Game {

namespace {

Model::Levels::LevelsModel& Levels() {
    if (!AppContext::Models || !AppContext::Models->LevelsModel)
        throw std::logic_error("The levels model is not built yet");
    return *AppContext::Models->LevelsModel;
}

Model::Quests::QuestsModel& Quests() {
    if (!AppContext::Models || !AppContext::Models->QuestsModel)
        throw std::logic_error("The quests model is not built yet");
    return *AppContext::Models->QuestsModel;
}

// Coming from a location or a challenge, there is no entrance to return to.
void ClearLastLevel() {
    auto& levels = Levels();
    levels.LastLevelId.clear();
    levels.LastLevelEntranceId.clear();
}

// Game scenes whose unload was asked for and has not finished: asking twice is an error.
std::vector<Engine::Handle<Engine::Scene>>& unloading() {
    static std::vector<Engine::Handle<Engine::Scene>> scenes;
    return scenes;
}

// The handler of the scene switch waiting for its scene, if any.
Engine::EventToken sceneLoadedToken = 0;

bool IsGameScene(const std::string& name) {
    return name == Constants::SCENE_MAP || name == Constants::SCENE_LEVEL || name == Constants::SCENE_CAMP;
}

std::string FirstLevel() { return Constants::GetFirstLevel(); }

// Why the name cannot be started as a level; empty when it can. A level is a scene the game
// data names as one (a location's level, or the first level): the other scenes under
// "Levels/" (a level's graphics) have no helper and no player.
std::string LevelRefusal(const std::string& level) {
    if (!AppContext::IsSafeLevelName(level)) return "refused level name '" + level + "'";
    const auto* definitions = AppContext::Definitions.get();
    if (definitions == nullptr || definitions->GetLocationDefinitionByLevelName(level) != nullptr) return std::string();
    std::string first;
    try {
        first = FirstLevel();
    } catch (const std::exception&) {
        // No first level in the game data: then only the locations name levels.
    }
    if (level == first) return std::string();
    return "cannot load level '" + level + "': the game data names no such level";
}

// The game data file as a start-up failure names it.
std::string GameDataFile() {
    std::string key = Definition::Definitions::GetResourceName();
    auto path = Engine::Resources::FindResource(key);
    return path ? path->string() : (Engine::Resources::Root() / "Resources" / key).string() + ".xml (missing)";
}

// A packaged scene of the frame that does not load leaves nothing to run: the run ends.
void LoadFrameScene(const std::string& sceneName) {
    auto operation = Engine::SceneManager::LoadSceneAsync(sceneName);
    operation->TakeOverErrorReport();
    operation->completed.Add([](Engine::AsyncOperation& done) {
        if (!done.error().empty()) Engine::Application::Fail(done.error());
    });
}

}  // namespace

AppFlow& AppFlow::Instance() {
    static AppFlow flow;
    return flow;
}

std::string AppFlow::LevelToResume() {
    std::string level = Levels().LastVisitedLevelName;
    if (level.empty()) return FirstLevel();
    if (std::string refusal = LevelRefusal(level); !refusal.empty()) {
        DebugLog::Log("DEBUG - StartGameLevel " + refusal + ", starting the first level", true);
        return FirstLevel();
    }
    return level;
}

// ---- start-up

void AppFlow::StartUp() {
    // Any failure here ends the run with one line naming the file and the fault: a game
    // without its data or its UI has nothing to run.
    std::string file = "start-up";
    try {
        AppContext::DestroyReferences();
        DebugLog::Log("DEBUG - APP - start-up 1/7: references cleared");
        AppContext::InitFirebaseAuth();
        DebugLog::Log("DEBUG - APP - start-up 2/7: cloud sign-in started");
        file = GameDataFile();
        AppContext::Definitions = std::make_shared<Definition::Definitions>();
        AppContext::Definitions->Parse();
        DebugLog::Log("DEBUG - APP - start-up 3/7: game data parsed");
        // A damaged save is set aside by the loader; what can fail here is the new-game fill
        // from the game data.
        AppContext::Sessions = std::make_shared<::Sessions>(
            SaveLoadManager::LoadModelData(GameDataSessionDefinitions(*AppContext::Definitions)));
        DebugLog::Log("DEBUG - APP - start-up 4/7: save loaded");
        file = (Engine::AppData::Folder() / Constants::SRC_SAVEGAME_MAIN_DIR).string();
        AppContext::Models = std::make_shared<::Models>(*AppContext::Sessions);
        DebugLog::Log("DEBUG - APP - start-up 5/7: models built");
        AppContext::Services = std::make_shared<::Services>();
        // The server stub comes with its own work; its slot stays empty.
        AppContext::GameNotificationManager = std::make_shared<::GameNotificationManager>();
        DebugLog::Log("DEBUG - APP - start-up 6/7: game services and notification badge created");
        file = "start-up";
        LoadFrameScene(Constants::SCENE_UI);
        WaitForScene(Constants::SCENE_UI, &AppFlow::OnUISceneLoaded);
        DebugLog::Log("DEBUG - APP - start-up 7/7: loading " + Constants::SCENE_UI);
    } catch (const std::exception& e) {
        Engine::Application::Fail(file + ": " + e.what());
    }
}

void AppFlow::TickServices() {
    if (AppContext::Services) AppContext::Services->Update();
}

// ---- scene-loaded handlers

void AppFlow::WaitForScene(const std::string& sceneName, void (*handler)(Engine::Scene*)) {
    // One switch at a time: a newer switch replaces the handler of an older one.
    if (sceneLoadedToken != 0) Engine::SceneManager::sceneLoaded.Remove(sceneLoadedToken);
    sceneLoadedToken = Engine::SceneManager::sceneLoaded.Add([sceneName, handler](Engine::Scene* scene) {
        if (scene == nullptr || scene->name() != sceneName) return;
        Engine::SceneManager::sceneLoaded.Remove(sceneLoadedToken);
        sceneLoadedToken = 0;
        try {
            handler(scene);
        } catch (const std::exception& e) {
            DebugLog::Log("DEBUG - APP - " + sceneName + " loaded handler failed: " + e.what(), true);
        }
    });
}

void AppFlow::OnUISceneLoaded(Engine::Scene*) {
    if (Engine::Preferences::GetInt(Constants::PLAYER_PREFS_SEEN_DISCLAIMER, 0) == 1) {
        Instance().StartGameLevel(Instance().LevelToResume(), false, -1);
        return;
    }
    // Preferences save themselves on every change.
    Engine::Preferences::SetInt(Constants::PLAYER_PREFS_SEEN_DISCLAIMER, 1);
    if (auto* intro = UI::Popups::PopupManager::GetPopup<UI::Screens::IntroScreen>())
        intro->Init(std::make_shared<UI::Popups::PopupConfig>());
}

void AppFlow::OnMapSceneLoaded(Engine::Scene* scene) {
    Engine::SceneManager::SetActiveScene(scene);
    UI::Screens::LoadingScreen::Close();
}

void AppFlow::OnCampSceneLoaded(Engine::Scene* scene) {
    if (auto* screen = UI::Popups::PopupManager::GetPopup<UI::Screens::CampScreen>())
        screen->Init(std::make_shared<UI::Screens::CampScreenConfig>());
    Engine::SceneManager::SetActiveScene(scene);
    UI::Screens::LoadingScreen::Close();
}

// ---- loading-screen callbacks

void AppFlow::Callbacks::Level() {
    auto& levels = Levels();
    levels.StartLevel(levels.CurrentLevelName);
    Quests().StartlisteningActive();
    LoadFrameScene(Constants::SCENE_LEVEL);
    levels.Events.OnLevelChanged.Raise();
}

void AppFlow::Callbacks::Map() {
    LoadFrameScene(Constants::SCENE_MAP);
    WaitForScene(Constants::SCENE_MAP, &AppFlow::OnMapSceneLoaded);
}

void AppFlow::Callbacks::Camp() {
    LoadFrameScene(Constants::SCENE_CAMP);
    WaitForScene(Constants::SCENE_CAMP, &AppFlow::OnCampSceneLoaded);
}

void AppFlow::OpenLoadingScreen(void (*callback)()) {
    // A switch started while another one is still behind its loading screen replaces it, so
    // the older callback never loads a second game scene.
    if (auto* open = UI::Screens::LoadingScreen::Opened()) open->ClosePopup();
    auto* screen = UI::Popups::PopupManager::GetPopup<UI::Screens::LoadingScreen>();
    if (screen == nullptr) {
        // Without a loading screen (logged by the lookup) the switch still happens.
        callback();
        return;
    }
    screen->Init(std::make_shared<UI::Screens::LoadingScreenConfig>(callback));
}

// ---- scene switches

void AppFlow::StartGameLevel(const std::string& levelName, bool savegame, int dailyPuzzleChallangeId) {
    std::string level = levelName;
    if (std::string refusal = LevelRefusal(level); !refusal.empty()) {
        DebugLog::Log("DEBUG - StartGameLevel " + refusal + ", starting the first level", true);
        level = FirstLevel();
    }
    AppContext::LogAnalytics();
    auto& levels = Levels();
    levels.CurrentLevelName = level;
    levels.LastVisitedLevelName = level;
    levels.SetLevelLocationPair(level);
    auto& challanges = *AppContext::Models->PuzzleChallangeModels;
    if (dailyPuzzleChallangeId <= 0)
        challanges.StopPuzzleChallange();
    else
        challanges.StartPuzzleChallange(dailyPuzzleChallangeId);
    if (savegame) AppContext::SaveAllNow(true);
    ClearScenesAndScreensAndSounds();
    DebugLog::Log("DEBUG - StartGameLevel '" + levels.CurrentLevelName + "' ");
    OpenLoadingScreen(&Callbacks::Level);
}

void AppFlow::StartGameLocation(int locationId, int questlineId, bool savegame) {
    std::string levelName = Levels().GetLevelNameByLocation(locationId);
    ClearLastLevel();
    Quests().SetActualQuestlineId(questlineId);
    StartGameLevel(levelName, savegame, -1);
}

void AppFlow::StartGameDailyPuzzleChallange(int dailyPuzzleChallangeId, bool savegame) {
    const auto* challange = AppContext::Definitions
                                ? AppContext::Definitions->GetDailyPuzzleChallangeDefinition(dailyPuzzleChallangeId)
                                : nullptr;
    if (challange == nullptr) {
        DebugLog::Log("DEBUG - StartGameDailyPuzzleChallange no challenge " + std::to_string(dailyPuzzleChallangeId), true);
        return;
    }
    std::string levelName = Levels().GetLevelNameByLocation(challange->LocationId);
    ClearLastLevel();
    StartGameLevel(levelName, savegame, dailyPuzzleChallangeId);
}

void AppFlow::StartMapOrCamp(bool savegame, void (*callback)()) {
    if (savegame) AppContext::SaveAllNow(true);
    Levels().ClearCurrentLevel();
    AppContext::Models->PuzzleChallangeModels->StopPuzzleChallange();
    Instance().ClearScenesAndScreensAndSounds();
    OpenLoadingScreen(callback);
}

void AppFlow::StartMap(bool savegame) { StartMapOrCamp(savegame, &Callbacks::Map); }

void AppFlow::StartCamp(bool savegame) { StartMapOrCamp(savegame, &Callbacks::Camp); }

void AppFlow::ClearScenesAndScreensAndSounds() {
    for (Engine::Camera* camera : Engine::SceneManager::FindObjectsOfType<Engine::Camera>())
        if (camera->targetTexture)
            DebugLog::Log("Camera with render target texture active found! " + camera->gameObject()->name());
    auto& pending = unloading();
    std::erase_if(pending, [](const Engine::Handle<Engine::Scene>& s) { return !s || !s->isLoaded(); });
    for (Engine::Scene* scene : Engine::SceneManager::LoadedScenes()) {
        if (!IsGameScene(scene->name())) continue;
        if (std::find(pending.begin(), pending.end(), Engine::Handle<Engine::Scene>(scene)) != pending.end()) continue;
        DebugLog::Log("Unloading: " + scene->name());
        if (Engine::SceneManager::UnloadSceneAsync(scene)) pending.emplace_back(scene);
    }
    UI::Screens::IngameScreen::Close();
    UI::Screens::MapScreen::Close();
    UI::Screens::CampScreen::Close();
    if (auto* sounds = AppContext::SoundManager.Get()) sounds->StopAllSounds();
}

std::shared_ptr<Sessions> AppFlow::ExportDebugSessionData() {
    if (!AppContext::Models) return std::make_shared<::Sessions>();
    return std::make_shared<::Sessions>(ExportSessions(*AppContext::Models));
}

std::string AppFlow::ErrorLogCustomData() {
    std::string custom;
    const auto& models = AppContext::Models;
    if (!models) return custom;
    if (models->LevelsModel && models->LevelsModel->GetCurrentLevel()) {
        custom += "LevelName:" + models->LevelsModel->CurrentLevelName + "; ";
        // The slot keeps a destroyed hub: Get() answers null for it.
        const auto* hub = AppContext::LevelManager.Get();
        if (const auto* player = hub ? hub->GetPlayer() : nullptr)
            custom += "PlayerPositionInLevel:x=" + std::to_string(player->GetTileX()) +
                      ",y=" + std::to_string(player->GetTileY()) + "; ";
    }
    if (models->PlayerModel) {
        custom += "PlayerLevel:" + Engine::Numbers::Format(models->PlayerModel->GetLevel()) + "; ";
        custom += "PlayerEnergy:" + Engine::Numbers::Format(models->PlayerModel->GetEnergy()) + "; ";
    }
    return custom;
}

std::string AppFlow::ThemeDatabaseUrl() {
    if (!AppContext::Definitions) return std::string();
    try {
        return AppContext::Definitions->GetThemeConfigDefinition(Definition::ThemeConfigDefinition::CONFIG_FIREBASE_DB_URL).Value;
    } catch (const std::exception&) {
        return std::string();
    }
}

void AppFlow::SetSheduledNotifications() { PushNotificationManager::SetSheduledNotifications(); }

bool AppFlow::TakeTutorialStep(int& step, int& playerLevel) {
    if (!AppContext::Models || !AppContext::Models->PlayerModel) return false;
    auto& player = *AppContext::Models->PlayerModel;
    step = player.TutorialStep;
    player.TutorialStep += 1;
    playerLevel = static_cast<int>(player.GetLevel());
    return true;
}

void AppFlow::Reset() {
    if (sceneLoadedToken != 0) Engine::SceneManager::sceneLoaded.Remove(sceneLoadedToken);
    sceneLoadedToken = 0;
    unloading().clear();
}

}  // namespace Game
